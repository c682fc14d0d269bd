#include "MemoryIniFile.h"

#include "ErrorManager.h"
#include "FileManager.h"
#include "Ixo.h"
#include "Platform.h"

MemoryIniFile::MemoryIniFile(const std::wstring& name)
    : fileName(name)
{
    Ixo* ixo = getIXO();
    FileManager* files = ixo ? ixo->fileManager : nullptr;
    if (!files || !files->fileExists(name))
        return;
    int32_t size = 0;
    Stream* stream = files->open(name, &size);
    ByteBuffer bytes;
    if (size > 0)
    {
        bytes.allocate(size);
        int32_t got = stream->read(bytes.bytes, size);
        if (got < size)
            bytes.size = got < 0 ? 0 : got;     // a file that shrank meanwhile: keep what was read
    }
    delete stream;
    parse(bytes);
}

MemoryIniFile::MemoryIniFile(const ByteBuffer& bytes)
{
    parse(bytes);
}

MemoryIniFile::~MemoryIniFile()
{
}

void MemoryIniFile::parse(const ByteBuffer& bytes)
{
    std::wstring currentSection;
    for (std::wstring line : splitString(decodeText(bytes), L'\n'))
    {
        trim(line);
        if (line.empty())
            continue;
        size_t equals = line.find(L'=');
        if (equals == std::wstring::npos)
        {
            currentSection = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::wstring();
            continue;
        }
        // emplace keeps an existing key: the first occurrence wins.
        sections[currentSection].emplace(line.substr(0, equals), line.substr(equals + 1));
    }
}

void MemoryIniFile::save()
{
    FileStream file(fileName, FileStream::MODE_WRITE);
    static const uint8_t byteOrderMark[3] = { 0xEF, 0xBB, 0xBF };
    file.write(byteOrderMark, 3);
    if (!file.isOpen())
        return;
    for (const auto& section : sections)
    {
        file.writeLine(formatString(L"[%s]", section.first.c_str()));
        for (const auto& entry : section.second)
            file.writeLine(formatString(L"%s=%s", entry.first.c_str(), entry.second.c_str()));
        file.writeLine(L"");
    }
}

MemoryIniFile::Section& MemoryIniFile::getSection(const std::wstring& section)
{
    return sections[section];
}

std::wstring MemoryIniFile::getString(const std::wstring& section, const std::wstring& key)
{
    Section& keys = getSection(section);
    auto found = keys.find(key);
    if (found == keys.end())
        FATAL_ERROR(L"Key '%s' could not be found in section '%s'.", key.c_str(), section.c_str());
    return found->second;
}

bool MemoryIniFile::getBool(const std::wstring& section, const std::wstring& key)
{
    std::wstring value = getString(section, key);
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
    setString(section, key, formatString(L"%.8lf", value));
}

bool MemoryIniFile::hasKey(const std::wstring& section, const std::wstring& key)
{
    Section& keys = getSection(section);
    return keys.find(key) != keys.end();
}

int MemoryIniFile::deleteKey(const std::wstring& section, const std::wstring& key)
{
    return static_cast<int>(getSection(section).erase(key));
}

std::wstring MemoryIniFile::readString(const std::wstring& section, const std::wstring& key, const std::wstring& fallback)
{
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
