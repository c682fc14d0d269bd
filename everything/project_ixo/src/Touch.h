#ifndef TOUCH_H
#define TOUCH_H

#include <cstdint>

#include "IxoBase.h"
#include "Vector3.h"

// One contact of a finger or of the mouse's left button, kept in the input's touch list.
// Stand-in: holds the record's fields; its per-frame step and states come with the pointer router.
class Touch : public IxoBase
{
public:
    Touch();
    ~Touch() override;

    int32_t id;                     // serial number over the whole program
    Vector3 startWindowPosition;    // window pixels when the contact began
    Vector3 windowPosition;         // latest window position, pixels
    Vector3 previousWindowPosition; // window position of the sample before the latest
    double time;                    // game clock of the latest sample, seconds
    double previousTime;            // game clock of the sample before, seconds
    int32_t tag;                    // 0 while the mouse's left button holds it, -1 otherwise
    int32_t pressFrame;             // engine frame at which the press takes effect; -1 none
    int32_t releaseFrame;           // engine frame at which the release takes effect; -1 none
    int32_t motionFrame;            // engine frame at which the latest movement takes effect; -1 none
};

#endif
