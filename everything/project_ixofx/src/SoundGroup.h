#ifndef SOUNDGROUP_H
#define SOUNDGROUP_H

#include "IxoBase.h"

class IxoBasePointer;
class Sound;

// A set of interchangeable sounds (variations of one effect): each pick takes one at random from
// the program's shared generator, never the same one twice in a row when there are more than
// two, and keeps the whole group from sounding more often than once per interval.
class SoundGroup : public IxoBase
{
public:
    SoundGroup();
    ~SoundGroup() override;

    // Appends the sound (not owned) and gives it the group's interval as its repeat interval.
    void addSound(Sound* sound);
    // The sound to play now; the caller plays it. A pick inside the group interval returns a
    // sound whose next play stays silent. Fatal on an empty group.
    Sound* pick();
    // The object tree's pointer picking keeps its own name beside the group's pick.
    using IxoBase::pick;

    double interval;           // seconds between two sounding picks; set before adding sounds
    IxoBase sounds;            // IxoBasePointer children, one per sound, in the order added
    IxoBasePointer* pLastPick; // the entry picked last; null before the first pick
    double lastPlayTime;       // game clock, seconds, of the last sounding pick
};

#endif
