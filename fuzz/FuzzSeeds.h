#ifndef FUZZSEEDS_H
#define FUZZSEEDS_H

// The fuzzers write their seed corpus into the folder named by VK_FUZZ_SEED_DIR when they start;
// a seed that cannot be written is left out (the fuzzer still runs).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

inline void writeSeed(const std::string& folder, const char* name, const void* bytes, size_t size)
{
    FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);
}

inline void writeSeed(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    writeSeed(folder, name, bytes.data(), bytes.size());
}

// A fresh private folder under /tmp, made HOME: the engine's files (the per-user folder, crash
// files of a fatal report) stay out of the user's. Returns the folder; aborts when it cannot.
inline std::string makePrivateHome(const char* name)
{
    std::string pattern = std::string("/tmp/vk_fuzz_") + name + "_XXXXXX";
    std::vector<char> folder(pattern.begin(), pattern.end());
    folder.push_back('\0');
    if (!mkdtemp(folder.data()))
        std::abort();
    setenv("HOME", folder.data(), 1);
    return folder.data();
}

#endif
