#ifndef RECORDSFIXTURE_H
#define RECORDSFIXTURE_H

// Shared by the record tests: a private per-user folder (HOME) for each test, the paths of the
// two files in it, container files written or damaged by hand, and byte dumps of records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>

#include "FileManager.h"
#include "GameConfiguration.h"
#include "Platform.h"
#include "SharedRandom.h"
#include "TempFolder.h"

class RecordsTest : public ::testing::Test
{
protected:
    RecordsTest() : homeScope("HOME", home.path().c_str())
    {
        seedSharedRandom(20061);
        getUserDataFolder(); // creates the folder, so tests can put files in it
    }

    std::string userFolder() const { return home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/"; }
    std::string userFile(const std::string& name) const { return userFolder() + name; }
    std::string settingsPath() const { return userFile("BrenqWelkodemo.hst"); }
    std::string profilesPath() const { return userFile("BrenqWelkodemo.pro"); }

    // Writes bytes as a proper save container (right key, right digest) under a file name.
    void writeContainer(const std::wstring& fileName, const void* bytes, size_t length)
    {
        FileManager files;
        files.saveData(GameConfiguration::getSaveFolder(), fileName, L"3.06", bytes,
                       static_cast<int32_t>(length));
    }

    // The payload of a container in the per-user folder; empty when it does not load with the
    // expected length.
    std::vector<uint8_t> readContainer(const std::wstring& fileName, size_t length)
    {
        std::vector<uint8_t> payload(length);
        FileManager files;
        if (!files.loadData(GameConfiguration::getSaveFolder(), fileName, L"3.06", payload.data(),
                            static_cast<int32_t>(length)))
            payload.clear();
        return payload;
    }

    // The names in the per-user folder, sorted.
    std::vector<std::string> userFiles() const
    {
        std::vector<std::string> names;
        if (DIR* listing = opendir(userFolder().c_str()))
        {
            while (dirent* entry = readdir(listing))
            {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            closedir(listing);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder home;
    EnvironmentScope homeScope;
};

template <typename T> std::vector<uint8_t> bytesOf(const T& record)
{
    const uint8_t* start = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(start, start + sizeof(T));
}

// Runs of non-zero bytes, one line each: "offset: hex bytes". Everything not listed is zero.
inline std::string sparseDump(const std::vector<uint8_t>& bytes)
{
    std::string dump;
    char text[32];
    size_t i = 0;
    while (i < bytes.size())
    {
        if (bytes[i] == 0)
        {
            ++i;
            continue;
        }
        std::snprintf(text, sizeof(text), "%zu:", i);
        dump += text;
        while (i < bytes.size() && bytes[i] != 0)
        {
            std::snprintf(text, sizeof(text), " %02x", bytes[i]);
            dump += text;
            ++i;
        }
        dump += "\n";
    }
    return dump;
}

// The value of a masked integer stored at offset: word 32 XOR word 65.
inline int32_t maskedValueAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t mask;
    uint32_t masked;
    std::memcpy(&mask, &bytes[offset + 128], 4);
    std::memcpy(&masked, &bytes[offset + 260], 4);
    return static_cast<int32_t>(mask ^ masked);
}

inline int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value;
    std::memcpy(&value, &bytes[offset], 4);
    return value;
}

#endif
