#include "StateBase.h"

#include "Packet.h"

StateBase::StateBase() : state(0), timeInState(0.0), stateLeft(0.0), stateGoto(0) {}

StateBase::~StateBase() {}

void StateBase::tickState(double, double dt)
{
    timeInState += dt;
    if (stateLeft > 0.0)
    {
        stateLeft -= dt;
        if (stateLeft <= 0.0)
        {
            timeInState = 0.0;
            state = stateGoto;
            onStateChange();
        }
    }
}

void StateBase::onStateChange() {}

void StateBase::describeProperties(PropertyContainer&) {}

void StateBase::setState(int32_t s, double delay, bool force)
{
    // Compared with the pending state, so that a repeated request neither restarts its delay nor
    // runs the hook again.
    if (s == stateGoto && !force)
        return;
    stateLeft = delay;
    stateGoto = s;
    if (delay <= 0.0)
    {
        state = s;
        timeInState = 0.0;
        onStateChange();
    }
}

void StateBase::netSerializeState(Packet& packet)
{
    packet.doInt(state);
    packet.doInt(stateGoto);
    packet.doDoubleAsFloat16(timeInState);
}
