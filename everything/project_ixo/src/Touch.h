#ifndef TOUCH_H
#define TOUCH_H

#include <cstdint>

#include "IxoBase.h"
#include "Vector3.h"

// One contact of a finger or of the mouse's left button, kept in the input's touch list. Its
// sources write window positions and the frames at which press, release and movement take
// effect; the record's own step (run by the input's update) turns them into design positions, a
// velocity and the states new (0), pressed (1), held (2) and released (3). pressed and released
// last exactly one frame each; after the released frame the record marks itself dead and the
// list's walk releases it.
class Touch : public IxoBase
{
public:
    enum
    {
        STATE_NEW = 0,
        STATE_PRESSED = 1,
        STATE_HELD = 2,
        STATE_RELEASED = 3
    };

    Touch();
    // A contact that begins at window point `window` (pixels) and is pressed in engine frame
    // pressFrame, sampled at game time `time`: every source of touch records builds them here.
    Touch(const Vector3& window, int32_t pressFrame, double time);
    ~Touch() override;

    // The record's step; time and dt are not used (frames and the game clock are).
    void tick(double time, double dt) override;
    // Sets the flags of the state entered.
    void onStateChange() override;

    int32_t id;                     // serial number over the whole program
    Vector3 startWindowPosition;    // window pixels when the contact began
    Vector3 windowPosition;         // latest window position, pixels
    Vector3 previousWindowPosition; // window position of the sample before the latest
    Vector3 startPosition;          // design position when the record became pressed
    Vector3 position;               // current design position, recomputed every tick
    Vector3 delta;                  // change of position in the latest tick
    Vector3 velocity;               // design units per second of the game clock
    double time;                    // game clock of the latest sample, seconds
    double previousTime;            // game clock of the sample before, seconds
    IxoBase* handled;               // the consumer that claimed the contact; not owned
    int32_t usage;                  // a consumer's label of what the contact is for; 0 unassigned
    int32_t tag;                    // 0 while the mouse's left button holds it, -1 otherwise
    int32_t pressFrame;             // engine frame at which the press takes effect; -1 none
    int32_t releaseFrame;           // engine frame at which the release takes effect; -1 none
    int32_t motionFrame;            // engine frame at which the latest movement takes effect; -1 none
    bool bPressed;                  // the press frame: exactly one frame
    bool bReleased;                 // the release frame: exactly one frame
    bool bDown;                     // from the pressed frame until the released frame
    bool bTapped;                   // released without having been dragged; never cleared
    bool bDragging;                 // moved more than 20 window pixels from the start; never cleared
};

#endif
