#ifndef STATEBASE_H
#define STATEBASE_H

#include <cstdint>

class Packet;
class PropertyContainer;

// A timed state machine: the current state, the time spent in it and a pending state that takes
// over when a delay runs out. Every IxoBase is one (second base).
class StateBase
{
public:
    StateBase();
    virtual ~StateBase();

    // Runs the clock: timeInState grows by dt; a running delay counts down and, when it reaches
    // 0, the pending state takes over (the left-over time is not carried into it).
    virtual void tickState(double time, double dt);
    // Runs after every switch; subclasses override it.
    virtual void onStateChange();
    // Nothing in a bare StateBase; IxoBase adds the state group itself.
    virtual void describeProperties(PropertyContainer& container);

    // Requests state s after delay seconds (0 or below: at once). A request for the state that is
    // already pending does nothing unless force is set.
    void setState(int32_t s, double delay = 0.0, bool force = false);
    // Notes a pending state without starting a timer.
    void setGoto(int32_t s) { stateGoto = s; }
    // state and stateGoto as signed variable-length integers, then timeInState as a 16-bit float.
    void netSerializeState(Packet& packet);

    int32_t state;      // current state
    double timeInState; // seconds spent in the current state
    double stateLeft;   // seconds until stateGoto takes over; the timer runs only while above 0
    int32_t stateGoto;  // pending state; equal to state once a switch has happened
};

#endif
