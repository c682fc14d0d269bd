// The ini reader on arbitrary bytes: the user configuration is a file anyone can edit, and the
// engine writes back whatever it read, at every exit. So besides reading without harm, the text
// it writes must read back as the same sections, keys and values, or a setting would change (or
// vanish) from one run to the next.
//
// Two limits of the text form are left out of the comparison: a section without keys is not
// read back (it has no key line), and characters beyond U+FFFF (possible only after the FF FE
// mark) do not survive the program's UTF-8 conversion.
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have seeds written there, among them
// lines of 70,000 characters and more (a key, a value, a section name): libFuzzer takes its
// longest input from the corpus, and only inputs that long reach past the formatter's 65,536
// characters that once turned a long line into "<XXX>". Run with the folder as the corpus.
#include "FuzzSeeds.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("VK_FUZZ_SEED_DIR");
    if (!folder || !*folder)
        return 0;
    const std::string small = "[Ixo]\nwarning=Do not modify\nbFullScreen=No\nmaxFrameDuration=0.05000000\n\n"
                              "[IxoAudio]\nsampleRate=44100\n";
    writeSeed(folder, "ini_small", small.data(), small.size());
    const std::string longRun(70000, 'v');
    const std::string longValue = "[Ixo]\nbefore=1\nlong=" + longRun + "\nafter=2\n[Next]\nkey=3\n";
    writeSeed(folder, "ini_long_value", longValue.data(), longValue.size());
    const std::string longKey = "[Ixo]\n" + longRun + "=1\nafter=2\n";
    writeSeed(folder, "ini_long_key", longKey.data(), longKey.size());
    const std::string longSection = "[" + longRun + "]\nkey=1\n[Ixo]\nafter=2\n";
    writeSeed(folder, "ini_long_section", longSection.data(), longSection.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every text is an ini text: the parser never refuses one.
    MemoryIniFile ini{ByteBuffer()};
    std::wstring error;
    if (!ini.parse(data, size, error) || !error.empty())
        __builtin_trap();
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
    MemoryIniFile again{ByteBuffer()};
    if (!again.parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error))
        __builtin_trap();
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
