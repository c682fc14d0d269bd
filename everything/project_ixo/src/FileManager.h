#ifndef FILEMANAGER_H
#define FILEMANAGER_H

#include <cstdint>
#include <string>

class ClassInfo;
class Stream;

// The engine's file service: opens files on disk and checks that required files exist, fatally
// when a caller requires them. Archives are not mounted yet: while bReadFromDisk is down every
// name is looked up among the (so far empty) archive entries.
class FileManager
{
public:
    FileManager();
    virtual ClassInfo* getClass() const;
    virtual ~FileManager();

    static ClassInfo* staticClass();

    // An owned stream: from the archives while bReadFromDisk is false, else from disk.
    Stream* open(const std::wstring& name, int32_t* outSize);
    // Opens the resolved path for reading; fatal when it cannot be opened.
    Stream* openDisk(const std::wstring& path, int32_t* outSize);
    // Fatal: no archive entry has the name.
    Stream* openWad(const std::wstring& name, int32_t* outSize);

    // Return only when the file exists; otherwise the program ends.
    void verifyFile(const std::wstring& name);
    void verifyFileWad(const std::wstring& name);
    void verifyFileDisk(const std::wstring& name);

    bool fileExists(const std::wstring& name);
    bool existsOnDisk(const std::wstring& name);

    bool bReadFromDisk;     // callers raise it around reads of files outside the archives
};

// The path to open on disk: in the double-resolution mode "override.hq2x/" + path when such a file
// can be opened, else the path itself.
std::wstring resolvePath(const std::wstring& path);

#endif
