/*
 * Keeps non-owning pointer entries to sounds and picks one at random per call. With more than two
 * sounds, a draw that repeats the last pick steps to the next entry, wrapping to the first. The
 * group's lastPlayTime gates sounding across all its sounds.
 */
#include "SoundGroup.h"

#include "IxoAssert.h"
#include "IxoBasePointer.h"
#include "Sound.h"
#include "TimeKeeper.h"

SoundGroup::SoundGroup() : interval(0.0), pLastPick(nullptr), lastPlayTime(0.0) {}

SoundGroup::~SoundGroup()
{
    // The embedded list deletes its pointer objects; the sounds stay.
}

void SoundGroup::addSound(Sound* sound)
{
    sounds.appendChild(new IxoBasePointer(sound));
    // The interval is copied when the sound is added; changing interval later does not reach
    // sounds already added.
    sound->repeatInterval = interval;
}

Sound* SoundGroup::pick()
{
    if (!sounds.firstChild)
        ASSERTION_FAILED(L"Assertion failed.", L"!sounds.isEmpty()");
    IxoBasePointer* entry = static_cast<IxoBasePointer*>(sounds.randomChild());
    if (sounds.countChildren() > 2 && entry == pLastPick)
    {
        entry = static_cast<IxoBasePointer*>(entry->next ? entry->next : sounds.firstChild);
    }
    pLastPick = entry;
    Sound* sound = static_cast<Sound*>(entry->pObject);

    if (getGameTime() >= lastPlayTime + interval)
        lastPlayTime = getGameTime();
    else
        sound->lastPlayTime = lastPlayTime; // inside the interval: its next play stays silent
    return sound;
}
