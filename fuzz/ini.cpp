// The ini reader on arbitrary bytes: the user configuration is a file anyone can edit.
#include <cstddef>
#include <cstdint>

#include "MemoryIniFile.h"
#include "Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteBuffer bytes(data, static_cast<int32_t>(size));
    MemoryIniFile ini(bytes);
    for (auto& section : ini.sections)
        for (auto& entry : section.second)
        {
            ini.getBool(section.first, entry.first);
            ini.getInt(section.first, entry.first);
            ini.getDouble(section.first, entry.first);
        }
    return 0;
}
