/*
 * Implements the shared MT19937 stream. seed fills the words, regenerate twists them all at once,
 * and next tempers one word per call, seeding or twisting first when index calls for it. getI and
 * getF wrap next behind a check that the current role runs on both sides.
 */
#include "NetRandom.h"

#include <cmath>

#include "ErrorManager.h"
#include "IxoNetwork.h"
#include "NetRole.h"

NetRandom::NetRandom() : words(), index(UNSEEDED) {}

void NetRandom::seed(uint32_t value)
{
    words[0] = value;
    for (uint32_t i = 1; i < WORDS; ++i)
        words[i] = 1812433253u * (words[i - 1] ^ (words[i - 1] >> 30)) + i;
    index = WORDS;
}

void NetRandom::regenerate()
{
    for (uint32_t i = 0; i < WORDS; ++i)
    {
        // Because the words are updated in place, the wrapped reads near the end see words already
        // twisted in this pass, as the reference twist does.
        const uint32_t y = (words[i] & 0x80000000u) | (words[(i + 1) % WORDS] & 0x7FFFFFFFu);
        words[i] = words[(i + 397) % WORDS] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    }
    index = 0;
}

uint32_t NetRandom::next()
{
    if (index >= WORDS)
    {
        // An index of exactly WORDS needs only a twist; UNSEEDED first seeds with DEFAULT_SEED.
        if (index != WORDS)
            seed(DEFAULT_SEED);
        regenerate();
    }
    uint32_t y = words[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void NetRandom::checkDrawnOnBothSides()
{
    NetRole* role = getCurrentRole();
    if (!role || !(role->bExecutesOnServer && role->bExecutesOnClient))
        ASSERTION_FAILED(L"Assertion failed.", L"THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient");
}

uint32_t NetRandom::getI(uint32_t n)
{
    checkDrawnOnBothSides();
    if (n == 0)
        return 0;
    return next() % n;
}

float NetRandom::getF(float x)
{
    checkDrawnOnBothSides();
    if (x == 0.0f)
        return 0.0f;
    // fmod folds the top result back into range: a next() of 4294967295 with x at 2 scales to
    // exactly 2.0, which becomes 0.
    const double scaled = static_cast<double>(next()) * x / 4294967295.0;
    return static_cast<float>(std::fmod(scaled, static_cast<double>(x)));
}
