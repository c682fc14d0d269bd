/*
 * Keeps an ini configuration in memory as a map from section name to a key-to-value table. The
 * table is filled once, either from the disk through the engine's file manager or from a byte
 * buffer, and save writes it back whole. Every getter, setter and read-with-default goes through
 * getSection, which creates a missing section, so even a lookup adds an empty section that toText
 * then writes as a bare header. The read helpers write the default or the healed value back, so a
 * later save leaves the file holding every value the program used.
 */
#include "MemoryIniFile.h"

#include <cmath>
#include <cwchar>

#include "AtomicFile.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "Ixo.h"
#include "Logger.h"
#include "MemoryFile.h"
#include "Platform.h"

MemoryIniFile::MemoryIniFile(const std::wstring& name) : fileName(name)
{
    // Without an engine or its file manager the object starts empty with bNeverRead still true, so
    // a later save treats the file as never read.
    Ixo* ixo = getIXO();
    FileManager* files = ixo ? ixo->fileManager : nullptr;
    if (!files)
        return;
    // Any early return here or below leaves the sections empty and bNeverRead true.
    if (files->bReadFromDisk)
    {
        // Looked at before a byte is read: the memory file would take a huge length whole.
        if (files->checkDiskFile(name, kMostFileBytes, unreadable) != FileManager::DISK_FILE_READABLE)
            return;
    }
    else if (!files->fileExists(name))
        return;
    // Never delayed: the settings are needed now. The memory file zero-fills a short read.
    MemoryFile file(name, 0);
    // parse never fails, so its error text is not looked at.
    std::wstring error;
    parse(file.bytes.bytes, static_cast<size_t>(file.bytes.size), error);
    // Only a file actually read clears bNeverRead; from then on save passes no UnreadFile to
    // writeFileAtomically.
    bNeverRead = false;
}

// The file name stays empty, so save returns false before bNeverRead is ever consulted.
MemoryIniFile::MemoryIniFile(const ByteBuffer& bytes)
{
    std::wstring error;
    parse(bytes.bytes, static_cast<size_t>(bytes.size), error);
}

MemoryIniFile::~MemoryIniFile() {}

bool MemoryIniFile::parse(const uint8_t* data, size_t size, std::wstring& error)
{
    // Both are cleared first, so a second parse replaces the contents rather than merging into
    // them.
    error.clear();
    sections.clear();
    std::wstring currentSection;
    // Each line is taken by value so that trim can change it.
    for (std::wstring line : splitString(decodeText(data, size), L'\n'))
    {
        trim(line);
        if (line.empty())
            continue;
        // Only the first '=' splits the line: "a=b=c" is key "a" with value "b=c", and "=x" is the
        // empty key.
        size_t equals = line.find(L'=');
        if (equals == std::wstring::npos)
        {
            // The first and last characters are dropped whatever they are. "[Video]" gives "Video"
            // and "[]" gives the empty name. A one-character line also gives the empty name, so
            // the keys after it join the lines before the first header.
            currentSection = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::wstring();
            continue;
        }
        // emplace keeps an existing key: the first occurrence wins.
        sections[currentSection].emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    // Always true; a text with no lines leaves no sections at all.
    return true;
}

std::string MemoryIniFile::toText() const
{
    // The UTF-8 byte-order mark that decodeText honours on reading. Every section is written,
    // empty ones included, and the empty-named one comes out as "[]", which parse reads back as
    // the empty name.
    std::string text = "\xEF\xBB\xBF";
    for (const auto& section : sections)
    {
        // Joined directly, never through the bounded formatter: a line longer than its buffer
        // would come back as its overflow marker and move every later key into a wrong section.
        text += '[';
        text += wideToUtf8(section.first);
        text += "]\n";
        for (const auto& entry : section.second)
        {
            text += wideToUtf8(entry.first);
            text += '=';
            text += wideToUtf8(entry.second);
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

bool MemoryIniFile::save()
{
    // The whole text is built first and then replaces the file atomically, so a save that is
    // cut short (a kill, a full disk) leaves the previous file whole.
    if (fileName.empty())
        return false;
    // Built before anything touches the disk, so a failed write leaves the map as it was.
    std::string text = toText();
    std::wstring reason;
    // While the file was never read, unreadFile goes with the write, so a file found at the name
    // that is not the one last written is kept aside; once read, nothing is passed.
    const bool bSaved =
        writeFileAtomically(fileName, text.data(), text.size(), &reason, bNeverRead ? &unreadFile : nullptr);
    // The kept-aside names are reported whether or not the write succeeded.
    for (const std::wstring& kept : unreadFile.keptAside)
        WARN_FUNCTION(L"save", L"'%s' appeared after the game started without it; kept as '%s'.",
                      fileName.c_str(), kept.c_str());
    if (bSaved)
        return true;
    WARN_FUNCTION(L"save", L"'%s' could not be saved (%s); the previous file is kept.", fileName.c_str(),
                  reason.c_str());
    return false;
}

MemoryIniFile::Section& MemoryIniFile::getSection(const std::wstring& section)
{
    // operator[] inserts an empty table for a new name. The returned reference stays valid when
    // the map rehashes, since unordered_map does not move its elements.
    return sections[section];
}

std::wstring MemoryIniFile::getString(const std::wstring& section, const std::wstring& key)
{
    // Looking up a key creates its section when it is missing.
    Section& keys = getSection(section);
    auto found = keys.find(key);
    if (found == keys.end())
        FATAL_ERROR(L"Key '%s' could not be found in section '%s'.", key.c_str(), section.c_str());
    return found->second;
}

bool MemoryIniFile::getBool(const std::wstring& section, const std::wstring& key)
{
    std::wstring value = getString(section, key);
    // Only a capital Y counts: "Yes" and "Y" are true; "yes", "No" and an empty value are false.
    return !value.empty() && value[0] == L'Y';
}

int32_t MemoryIniFile::getInt(const std::wstring& section, const std::wstring& key)
{
    return parseInt(getString(section, key));
}

double MemoryIniFile::getDouble(const std::wstring& section, const std::wstring& key)
{
    return parseDouble(getString(section, key));
}

void MemoryIniFile::setString(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    // Overwrites an existing value, unlike parse, where the first occurrence wins.
    getSection(section)[key] = value;
}

void MemoryIniFile::setBool(const std::wstring& section, const std::wstring& key, bool value)
{
    setString(section, key, value ? L"Yes" : L"No");
}

void MemoryIniFile::setInt(const std::wstring& section, const std::wstring& key, int32_t value)
{
    setString(section, key, formatString(L"%d", value));
}

void MemoryIniFile::setDouble(const std::wstring& section, const std::wstring& key, double value)
{
    // 0.5 is written as "0.50000000".
    setString(section, key, formatString(L"%.8lf", value));
}

bool MemoryIniFile::hasKey(const std::wstring& section, const std::wstring& key)
{
    Section& keys = getSection(section);
    return keys.find(key) != keys.end();
}

int MemoryIniFile::deleteKey(const std::wstring& section, const std::wstring& key)
{
    // 1 when the key was there, 0 otherwise.
    return static_cast<int>(getSection(section).erase(key));
}

std::wstring MemoryIniFile::readString(const std::wstring& section, const std::wstring& key,
                                       const std::wstring& fallback)
{
    // A missing key is written with the fallback first, so the getString below always finds it and
    // the next save stores the default.
    if (!hasKey(section, key))
        setString(section, key, fallback);
    return getString(section, key);
}

bool MemoryIniFile::readBool(const std::wstring& section, const std::wstring& key, bool fallback)
{
    if (!hasKey(section, key))
        setBool(section, key, fallback);
    return getBool(section, key);
}

int32_t MemoryIniFile::readInt(const std::wstring& section, const std::wstring& key, int32_t fallback)
{
    if (!hasKey(section, key))
        setInt(section, key, fallback);
    return getInt(section, key);
}

double MemoryIniFile::readDouble(const std::wstring& section, const std::wstring& key, double fallback)
{
    if (!hasKey(section, key))
        setDouble(section, key, fallback);
    return getDouble(section, key);
}

int32_t MemoryIniFile::readIntInRange(const std::wstring& section, const std::wstring& key, int32_t fallback,
                                      int32_t lowest, int32_t highest, OutOfRange outside)
{
    if (!hasKey(section, key))
        setInt(section, key, fallback);
    const std::wstring text = getString(section, key);
    int64_t value = 0;
    const bool bInteger = parseDecimal(text, INT32_MIN, INT32_MAX, value);
    // With range 1..10, a stored "5" returns 5 here; "25" goes on to be healed.
    if (bInteger && ((value >= lowest && value <= highest) || value == fallback))
        return static_cast<int32_t>(value);
    int32_t healed = fallback;
    // A number too long for 32 bits, or with a fraction, is a number all the same: it is held to
    // the range (one with a fraction may lie inside it).
    double number = static_cast<double>(value);
    // An integer is clamped as it stands; other text is tried by swscanf as a double, and isfinite
    // turns away "inf" and "nan". With range 1..10 and OUT_OF_RANGE_NEAREST, "25" gives 10, "-3"
    // gives 1, and "abc" gives the fallback. With OUT_OF_RANGE_DEFAULT each of them gives the
    // fallback.
    if (outside == OUT_OF_RANGE_NEAREST &&
        (bInteger || (std::swscanf(text.c_str(), L"%lf", &number) == 1 && std::isfinite(number))))
        healed = number < lowest ? lowest : number > highest ? highest : static_cast<int32_t>(number);
    // Stored as "%d" text, so the next read finds a valid integer and the next save writes it.
    setInt(section, key, healed);
    return healed;
}

double MemoryIniFile::readDoubleInRange(const std::wstring& section, const std::wstring& key, double fallback,
                                        double lowest, double highest, OutOfRange outside)
{
    if (!hasKey(section, key))
        setDouble(section, key, fallback);
    double value = 0.0;
    const std::wstring text = getString(section, key);
    // swscanf reads a leading number and ignores what follows, so "1.5x" reads 1.5; "nan" and
    // "inf" count as numbers here.
    const bool bNumber = std::swscanf(text.c_str(), L"%lf", &value) == 1;
    // NaN fails both comparisons; infinity fails one.
    if (bNumber && ((value >= lowest && value <= highest) || value == fallback))
        return value;
    double healed = fallback;
    // A finite value that failed the range test and is not below lowest must be above highest,
    // hence the two-way choice. With range 0.1..2.0, "5" gives 2.0, "0" gives 0.1, and "inf" or
    // "abc" give the fallback.
    if (outside == OUT_OF_RANGE_NEAREST && bNumber && std::isfinite(value))
        healed = value < lowest ? lowest : highest;
    setDouble(section, key, healed);
    return healed;
}
