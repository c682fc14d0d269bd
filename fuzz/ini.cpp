// The ini reader on arbitrary bytes: the user configuration is a file anyone can edit, and the
// engine writes back whatever it read, at every exit. So besides reading without harm, the text
// it writes must read back as the same sections, keys and values, or a setting would change (or
// vanish) from one run to the next.
//
// Two limits of the text form are left out of the comparison: a section without keys is not
// read back (it has no key line), and characters beyond U+FFFF (possible only after the FF FE
// mark) do not survive the program's UTF-8 conversion.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MemoryIniFile.h"
#include "Platform.h"

namespace
{
bool writable(const std::wstring& text)
{
    for (wchar_t c : text)
        if (static_cast<uint32_t>(c) > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0)
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteBuffer bytes(data, static_cast<int32_t>(size));
    MemoryIniFile ini(bytes);
    bool bWritable = true;
    for (auto& section : ini.sections)
    {
        bWritable = bWritable && writable(section.first);
        for (auto& entry : section.second)
        {
            bWritable = bWritable && writable(entry.first) && writable(entry.second);
            ini.getBool(section.first, entry.first);
            ini.getInt(section.first, entry.first);
            ini.getDouble(section.first, entry.first);
        }
    }
    if (!bWritable)
        return 0;

    std::string text = ini.toText();
    MemoryIniFile again(ByteBuffer(text.data(), static_cast<int32_t>(text.size())));
    for (auto& section : ini.sections)
    {
        if (section.second.empty())
            continue;
        auto found = again.sections.find(section.first);
        if (found == again.sections.end() || found->second != section.second)
            __builtin_trap();
    }
    size_t nonEmpty = 0;
    for (auto& section : ini.sections)
        nonEmpty += section.second.empty() ? 0 : 1;
    if (again.sections.size() != nonEmpty)
        __builtin_trap();
    return 0;
}
