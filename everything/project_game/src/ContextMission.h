#ifndef CONTEXTMISSION_H
#define CONTEXTMISSION_H

#include <string>

#include "MenuContext.h"

class MenuButton;
class ProfileData;
class SaveGameData;

// The mission page, opened by the main menu's start button: a new mission, or the current
// profile's saved run continued from its continue point (save record 0) or, failing that, from
// its checkpoint (save record 1). The continue button's hint names the run it would continue;
// without a saved run it is disabled. A new mission over a saved run asks YES/NO first, and both
// records are cleared at the click, before anything of the new run is played.
//
// The page finishes as soon as a mission starts; the game pushed above it then keeps it on the
// stack until the game closes, so leaving the game returns to the main menu.
class ContextMission : public MenuContext
{
public:
    // How a run starts: the record it is read from, or none.
    enum
    {
        START_CONTINUE = 0,   // from save record 0, the continue point
        START_CHECKPOINT = 1, // from save record 1, the checkpoint of the last star system
        START_NEW = 2         // a new run, no record
    };

    ContextMission();
    ~ContextMission() override;

    // Navigation, then the two buttons.
    void tickContents(double time, double dt) override;

    // The continue button's hint for a profile: "<difficulty>, <Wave> <n>" for a valid continue
    // point (n the wave after the saved one), else "<difficulty>, <planet>" for a valid
    // checkpoint (the planet of the star system after the saved one); empty when neither is valid.
    static std::wstring continueHint(const ProfileData& profile);

    MenuButton* newMissionButton; // children of the screen, deleted with it
    MenuButton* continueButton;

protected:
    // Hands the run to the game. The record is read for START_CONTINUE and START_CHECKPOINT.
    virtual void startMission(int type, SaveGameData* record);

private:
    ContextMission(const ContextMission&) = delete;
    ContextMission& operator=(const ContextMission&) = delete;
};

#endif
