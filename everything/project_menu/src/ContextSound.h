#ifndef CONTEXTSOUND_H
#define CONTEXTSOUND_H

#include "ContextOptionFrame.h"

// The sound page: output quality (heard after a restart), the two volumes and the mute flag
// (applied at once), the in-game music flag and the choice of recordings.
class ContextSound : public ContextOptionFrame
{
public:
    ContextSound();
    ~ContextSound() override;

    // Closing: applies the settings and starts the menu track in the chosen recording.
    void onLeave(bool closing) override;
};

#endif
