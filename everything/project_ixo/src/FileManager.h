#ifndef FILEMANAGER_H
#define FILEMANAGER_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ByteBuffer;
class ClassInfo;
#include "SaveWriter.h"

class DecodePrefetch;
class Stream;

// One name in the FileManager's directory: where its stored bytes lie. An archive's own path is
// entered too, with offset and sizes 0, to mark the archive as mounted.
struct WadEntry
{
    std::wstring name;    // exact, case-sensitive key, e.g. "gfx/menu/logo.tga"
    std::wstring archive; // path of the archive file that holds it
    int32_t offset;       // bytes from the start of the archive file
    int32_t size;         // bytes of the file
    int32_t storedSize;   // bytes stored at offset; a zlib stream when it differs from size
};

// A file to decode ahead of its use (FileManager::prefetch): a picture, or a sound with the
// settings it will be decoded with.
struct PrefetchRequest
{
    std::wstring name;
    bool bSound = false;
    bool bLoop = false;       // a sound's loop flag
    int32_t maxPlaybacks = 0; // a sound's most channels at once
};

// The engine's file service. It mounts WAD data archives (format and checks in WadArchive.h)
// and serves their entries; it opens files on disk; it checks that files exist, fatally when a
// caller requires them; in the double-resolution mode it lets loose files in "override.hq2x/"
// stand in for disk files; and it stores and loads the saved data as save containers.
//
// An archive is checked whole when it is mounted: header, count and every entry (offset and
// stored size inside the file, a name ended within its 80 bytes, sizes that zlib can give).
// A damaged archive ends the program with a fatal error that names the file and the fault; a
// compressed entry that does not inflate to its size does the same when it is opened.
class FileManager
{
public:
    FileManager();
    virtual ClassInfo* getClass() const;
    virtual ~FileManager();

    static ClassInfo* staticClass();

    // Mounts an archive (".hq2x" appended in the double-resolution mode). The first mounted
    // archive that lists a name serves it; mounting the same path again does nothing. A
    // missing or damaged archive is fatal.
    void useWad(const std::wstring& archivePath);

    // An owned stream: from the archives while bReadFromDisk is false, else from disk.
    Stream* open(const std::wstring& name, int32_t* outSize);
    // Opens the resolved path for reading; fatal when it cannot be opened, a folder or a FIFO in
    // its place included (named as such, never waited for: FileStream).
    Stream* openDisk(const std::wstring& path, int32_t* outSize);
    // The entry's contents: the archive's file stream at the entry's offset (read exactly
    // *outSize bytes from it), or an inflated memory stream. Fatal when the name is unknown.
    Stream* openWad(const std::wstring& name, int32_t* outSize);
    // The whole file, from the archives while bReadFromDisk is false, else from disk, into out
    // (allocated to the file's size, empty for an empty file). An archive entry is read, or
    // inflated, straight into out: no other copy of the file is made. A file that ends before
    // its size (it shrank after the size was taken) keeps that size with the missing end zeroed.
    // Fatal where open and openWad are.
    void readAll(const std::wstring& name, ByteBuffer& out);

    // Return only when the file exists; otherwise the program ends.
    void verifyFile(const std::wstring& name);
    void verifyFileWad(const std::wstring& name);
    void verifyFileDisk(const std::wstring& name);

    // Whether the name can be opened for reading: only a regular file can (FileStream).
    bool fileExists(const std::wstring& name);
    bool existsOnDisk(const std::wstring& name);

    enum DiskFile
    {
        DISK_FILE_MISSING,   // nothing of that name (nor, perhaps, its folder)
        DISK_FILE_READABLE,  // a regular file of at most the bytes asked
        DISK_FILE_UNREADABLE // there, but not to be read: why says what it is
    };
    // What the resolved path is to a reader that takes the file whole, found without reading or
    // waiting for it. why: empty, or "a FIFO, not a regular file", "3221225472 bytes, more than
    // 4194304", "errno 13:Permission denied".
    DiskFile checkDiskFile(const std::wstring& path, int32_t mostBytes, std::wstring& why);

    // A user file of folder (ending in "/" or not) that could not be read for the reason given
    // is renamed to the first free name of fileName + ".damaged", ".damaged.2", ... so that the
    // next save writes a fresh one and nothing of the player's is lost; one log line, under the
    // caller's function name, says so (or why it could not be renamed).
    static void keepDamagedUserFile(const wchar_t* function, const std::wstring& folder,
                                    const std::wstring& fileName, const std::wstring& reason);
    // Removes what saves of the user file at path left behind when a kill or a power cut stopped
    // them before their rename (removeLeftoverTemporaries); one log line a file, under the
    // caller's function name. Called before the file is read, so none of its own saves is under way.
    static void removeLeftoverTemporaries(const wchar_t* function, const std::wstring& path);

    // Writes data as a save container to folder + "/" + fileName, replacing the old file
    // atomically, and returns when it is written. A length of 0 writes nothing and answers true;
    // a negative one answers false. False when the file could not be written: the old file then
    // stays as it was, and one line naming the file and the system's reason goes to the log and
    // to standard error (again at each failed call). The write goes through the save writer, so
    // a copy of the file handed over earlier (saveDataSoon) never lands after this one.
    bool saveData(const std::wstring& folder, const std::wstring& fileName, const std::wstring& version,
                  const void* data, int32_t length);
    // The same save, handed to the save writer with a copy of the data: it returns at once and
    // the file is written on the writer's thread; a failure is reported as saveData's is, a
    // little later on the main thread (SaveWriter.h). A length of 0 or below writes nothing.
    void saveDataSoon(const std::wstring& folder, const std::wstring& fileName, const std::wstring& version,
                      const void* data, int32_t length);
    // The writer of the save containers, made with the manager.
    SaveWriter& saveWriter() { return *writer; }
    // The save writer's work for one file: the request's bytes built into a save container and
    // written as saveData describes (on the writer's thread: it touches nothing of a manager's);
    // keeping aside any file but the program's own when the file was not read (unread, not null).
    static bool writeSaveContainer(const SaveWriter::Request& request, std::wstring& reason,
                                   UnreadFile* unread);
    // The program goes on without the user file folder + "/" + fileName, which was missing or
    // could not be read: for the rest of the run, a file found there that is not the one the
    // program last saved there is renamed to "<file>.unread" (at the end of its links) by the
    // save, and the log and standard error say so (SaveWriter::keepAsideWhatAppears).
    void keepAsideWhatAppears(const std::wstring& folder, const std::wstring& fileName);
    // Fills buffer with exactly length bytes from the container; false (buffer untouched) when
    // the file is missing, damaged, signed with another key or holds another length. A length
    // of 0 answers true without reading. error, when given, receives why it answered false.
    bool loadData(const std::wstring& folder, const std::wstring& fileName, const std::wstring& version,
                  void* buffer, int32_t length, std::wstring* error = nullptr);

    // Starts reading and decoding these archive files on worker threads, in this order, for the
    // resources to be made of them next (DecodePrefetch), in place of any prefetch under way.
    // Names not mounted, and pictures of no known format, are left out. Nothing starts while
    // reading from disk.
    void prefetch(const std::vector<PrefetchRequest>& requests);
    // Stops the prefetch's workers and drops the files not taken.
    void endPrefetch();
    // The prefetch under way, if any; pictures and sounds take their decoded files from it.
    DecodePrefetch* decodePrefetch() const { return prefetcher.get(); }

    bool bReadFromDisk; // callers raise it around reads of files outside the archives
    std::unordered_map<std::wstring, WadEntry> directory; // every mounted name
    std::wstring lastWadName;                             // the archive most recently passed to useWad

    // The entry's bytes (inflated when compressed) from the archive file at archivePath into out;
    // false, with out empty, when the file does not open, ends early or does not inflate to the
    // entry's size. It touches nothing of a manager's and reports nothing, so any thread may call
    // it; the manager's own reads report such faults fatally.
    static bool tryReadEntry(const WadEntry& entry, const std::wstring& archivePath, ByteBuffer& out);

private:
    std::unique_ptr<DecodePrefetch> prefetcher;
    std::unique_ptr<SaveWriter> writer;

    // What inflating an entry gave: its fault, zlib's last code and the bytes it gave.
    struct Inflated
    {
        enum Fault
        {
            NONE,
            STORED_BYTES_MISSING, // the archive ends before the stored bytes do
            NOT_INFLATING,        // zlib rejects the stored bytes (zlibResult)
            WRONG_SIZE            // they inflate to inflatedSize bytes, not the entry's size
        };
        Fault fault = NONE;
        int zlibResult = 0;
        unsigned long inflatedSize = 0;
    };

    // Inflates the compressed entry's stored bytes, read from archive (at the entry's offset) a
    // piece at a time, into dest (entry.size bytes).
    static Inflated inflateStored(const WadEntry& entry, Stream* archive, uint8_t* dest);
    // The same, fatal unless they give exactly the entry's size.
    void inflateEntry(const WadEntry& entry, Stream* archive, uint8_t* dest);
};

// The path to open on disk: in the double-resolution mode "override.hq2x/" + path when such a file
// can be opened, else the path itself.
std::wstring resolvePath(const std::wstring& path);

// The key of a save container from its file name and version text (concatenated). Part of the
// file format: files are readable only by builds with the same function, so it never changes.
uint32_t hashSaveKey(const std::wstring& text);

#endif
