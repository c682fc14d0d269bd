#ifndef FUZZSEEDS_H
#define FUZZSEEDS_H

// The fuzzers write their seed corpus into the folder named by VK_FUZZ_SEED_DIR when they start;
// a seed that cannot be written is left out (the fuzzer still runs).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

#endif
