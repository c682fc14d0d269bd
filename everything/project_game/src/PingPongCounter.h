#ifndef PINGPONGCOUNTER_H
#define PINGPONGCOUNTER_H

// A counter that runs back and forth between min and max by one, for frame animation and sway.
struct PingPongCounter
{
    // value = start, or with start -1 a random value in min..max - 1 (max > min); step as given,
    // or with 0 a random +1 or -1. Each random choice is one draw of the shared generator.
    void init(int newMin, int newMax, int start, int newStep);
    // Advances and returns the value: up to max, then down to min, and so on.
    int step();

    int min;
    int max;
    int value;
    int stepSize;
};

#endif
