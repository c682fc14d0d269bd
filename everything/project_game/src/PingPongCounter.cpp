/*
 * Runs a value back and forth between min and max, with random starts and directions drawn from
 * the shared generator.
 */
#include "PingPongCounter.h"

#include "IxoAssert.h"
#include "SharedRandom.h"

void PingPongCounter::init(int newMin, int newMax, int start, int newStep)
{
    min = newMin;
    max = newMax;
    if (start == -1)
    {
        ASSERT(max > min);
        value = min + sharedRandom() % (max - min);
    }
    else
        value = start;
    if (newStep == 0)
        stepSize = (sharedRandom() & 1) ? 1 : -1;
    else
        stepSize = newStep;
}

int PingPongCounter::step()
{
    // At min the direction turns up; at max the value steps down by one. With min 0 and max 2 the
    // sequence is 0, 1, 2, 1, 0, 1. The clamps keep a larger initial step inside the range.
    if (value <= min)
        stepSize = 1;
    if (value < max)
        value += stepSize;
    else
    {
        stepSize = -1;
        value -= 1;
    }
    if (value < min)
        value = min;
    if (value > max)
        value = max;
    return value;
}
