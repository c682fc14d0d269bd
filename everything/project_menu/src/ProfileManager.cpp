/*
 * Keeps the ten profile records and the current index as one block of bytes, which is loaded from
 * and saved to the user file as a whole. Lookups check the index with isIndex and read names
 * through GameConfiguration's fixed-text helpers. addProfile and setCurrent end in
 * onCurrentProfileChanged, which trims the current name and clears the highscore highlight.
 */
#include "ProfileManager.h"

#include <cstring>

#include "GameConfiguration.h"
#include "Global.h"
#include "Logger.h"
#include "Platform.h"

namespace
{
std::wstring profilesFileName()
{
    return std::wstring(BUILD_ID) + L".pro";
}

bool isIndex(int index)
{
    return index >= 0 && index < ProfileManager::PROFILE_COUNT;
}
}

ProfileManager::~ProfileManager()
{
    save();
}

void ProfileManager::init()
{
    clear();
    load();
    onCurrentProfileChanged();
}

void ProfileManager::clear()
{
    // The whole object is zeroed as bytes, matching its stored form; current is then set again.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    current = 0;
}

void ProfileManager::load()
{
    // bringIntoRange runs only when a file was accepted; otherwise the table keeps what clear
    // left.
    if (GameConfiguration::loadUserFile(L"load", profilesFileName(), this, sizeof(*this)))
        bringIntoRange();
}

bool ProfileManager::save()
{
    return GameConfiguration::saveUserFile(profilesFileName(), this, sizeof(*this));
}

void ProfileManager::saveSoon()
{
    GameConfiguration::saveUserFileSoon(profilesFileName(), this, sizeof(*this));
}

void ProfileManager::bringIntoRange()
{
    if (!isIndex(current))
        current = 0;
    for (ProfileData& profile : profiles)
        profile.bringIntoRange();
}

bool ProfileManager::isUsed(int index) const
{
    if (!isIndex(index))
        return false;
    return !GameConfiguration::readFixedText(profiles[index].name, sizeof(profiles[index].name)).empty();
}

int ProfileManager::countProfiles() const
{
    int count = 0;
    for (int index = 0; index < PROFILE_COUNT; ++index)
    {
        if (isUsed(index))
            ++count;
    }
    return count;
}

std::wstring ProfileManager::getName(int index) const
{
    if (!isIndex(index))
        return std::wstring();
    return GameConfiguration::readFixedText(profiles[index].name, sizeof(profiles[index].name));
}

void ProfileManager::addProfile(const std::wstring& name)
{
    int index = 0;
    // The search starts at 0, so a free record between used ones is reused before any later one.
    while (index < PROFILE_COUNT && isUsed(index))
        ++index;
    if (index == PROFILE_COUNT)
        return;
    resetProfile(index);
    GameConfiguration::storeFixedText(profiles[index].name, sizeof(profiles[index].name), name);
    current = index;
    onCurrentProfileChanged();
}

void ProfileManager::deleteProfile(int index)
{
    if (!isIndex(index))
        return;
    // Worked example: deleting record 3 copies records 4..9 into 3..8, then record 9 becomes free.
    for (int j = index + 1; j < PROFILE_COUNT; ++j)
        profiles[j - 1] = profiles[j];
    resetProfile(PROFILE_COUNT - 1);
    if (index == current && !isUsed(index))
        current = 0;
}

void ProfileManager::setCurrent(int index)
{
    if (!isIndex(index))
        return;
    current = index;
    onCurrentProfileChanged();
}

void ProfileManager::resetProfile(int index)
{
    if (!isIndex(index))
        return;
    // A freshly constructed record carries a newly drawn random id, so the reset record gets a new
    // id.
    const ProfileData fresh;
    profiles[index] = fresh;
}

void ProfileManager::onCurrentProfileChanged()
{
    if (!isIndex(current))
        current = 0;
    ProfileData& profile = profiles[current];
    // The cut counts wide characters, not the bytes of the stored UTF-8 text.
    const std::wstring name =
        GameConfiguration::readFixedText(profile.name, sizeof(profile.name)).substr(0, NAME_CHARACTERS);
    GameConfiguration::storeFixedText(profile.name, sizeof(profile.name), name);
    LOG_FUNCTION(L"onCurrentProfileChanged", L"Changing profile to '%s'...",
                 GameConfiguration::readFixedText(profile.name, sizeof(profile.name)).c_str());
    Global* application = getGlobal();
    // -1 means no Hall of Fame row is highlighted.
    if (application)
        application->highlightedHighscoreRow = -1;
}
