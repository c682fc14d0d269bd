/*
 * Maps game file names to their bytes, either through a directory built from mounted WAD archives
 * or straight from disk when bReadFromDisk is set. useWad fills the directory. open, readAll and
 * verifyFile then find an entry and read or inflate its stored bytes, ending the process through
 * ErrorManager on a missing entry or damaged data. tryReadEntry returns false for the same
 * failures instead. prefetch gives each loading round's entries to a DecodePrefetch and replaces
 * any earlier one. Saves go through the SaveWriter as SaveContainer files keyed by hashSaveKey of
 * name and version, and loadData reads them back with the same key.
 */
#include "FileManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <zlib.h>

#include "AtomicFile.h"
#include "ByteBuffer.h"
#include "ByteOrder.h"
#include "ClassInfo.h"
#include "DecodePrefetch.h"
#include "ErrorManager.h"
#include "FileStream.h"
#include "Ixo.h"
#include "Logger.h"
#include "Platform.h"
#include "SaveContainer.h"
#include "SaveWriter.h"
#include "WadArchive.h"

static ClassInfo fileManagerClass(L"FileManager", nullptr, nullptr);

namespace
{
const int32_t WAD_VERSION = WadArchive::kVersion;

// Copies length bytes into the request, so the caller's buffer may change once this returns; both
// callers pass only a positive length.
SaveWriter::Request saveRequest(const std::wstring& folder, const std::wstring& fileName,
                                const std::wstring& version, const void* data, int32_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return SaveWriter::Request{folder, fileName, version, std::vector<uint8_t>(bytes, bytes + length)};
}
}

ClassInfo* FileManager::staticClass()
{
    return &fileManagerClass;
}

ClassInfo* FileManager::getClass() const
{
    return &fileManagerClass;
}

// The writer is given writeSaveContainer as the routine that turns each request into a file.
FileManager::FileManager() : bReadFromDisk(false), writer(new SaveWriter(&FileManager::writeSaveContainer))
{
    LOG_FUNCTION(L"FileManager", L"Starting...");
}

FileManager::~FileManager()
{
    // The prefetch ends first, so its workers are stopped before the writer goes.
    endPrefetch();
    // Lets the last saves reach the disk and reports their failures while the log still exists.
    writer.reset();
}

void FileManager::prefetch(const std::vector<PrefetchRequest>& requests)
{
    // A worker for every core but the loader's, up to four: more only queue behind one another
    // for the memory bus, and each holds a file in decoding.
    const int MOST_WORKERS = 4;
    // Decoded bytes held ahead of the loader: a few of the largest pictures.
    const size_t BUDGET_BYTES = 16u << 20;
    // An earlier round's prefetch is stopped and its untaken files dropped, so at most one
    // prefetch exists at a time.
    endPrefetch();
    // Reading from disk, there is no archive directory to prefetch from.
    if (bReadFromDisk)
        return;
    std::vector<DecodePrefetch::Source> sources;
    for (const PrefetchRequest& request : requests)
    {
        auto found = directory.find(request.name);
        // Skipped: names not in the directory, empty entries such as the placeholder useWad adds
        // under each archive's own path, and pictures whose name has no known format.
        if (found == directory.end() || found->second.size <= 0 ||
            (!request.bSound && MemoryImageFile::formatOf(request.name) == MemoryImageFile::FORMAT_UNKNOWN))
            continue;
        sources.push_back({request, found->second, resolvePath(found->second.archive)});
    }
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Example: 8 cores give min(4, 7) = 4 workers and 2 cores give 1. hardware_concurrency returns
    // 0 when the count is unknown, and max keeps that at 1.
    const int workers = std::max(1, std::min(MOST_WORKERS, cores - 1));
    // With nothing to prefetch, prefetcher stays null after endPrefetch reset it.
    if (!sources.empty())
        prefetcher.reset(new DecodePrefetch(std::move(sources), workers, BUDGET_BYTES));
}

void FileManager::endPrefetch()
{
    if (!prefetcher)
        return;
    // Progress is read before the reset, which stops the workers and drops what was not taken.
    const DecodePrefetch::Progress progress = prefetcher->progress();
    LOG_FUNCTION(L"endPrefetch", L"%d of %d files were decoded ahead.", static_cast<int>(progress.served),
                 static_cast<int>(progress.files));
    prefetcher.reset();
}

std::wstring resolvePath(const std::wstring& path)
{
    Ixo* ixo = getIXO();
    // With hq2x at 2, a file under override.hq2x takes the place of the named one: gfx/a.png
    // becomes override.hq2x/gfx/a.png when that file exists. At any other hq2x value, the path is
    // unchanged.
    if (ixo && ixo->hq2x == 2)
    {
        std::wstring overridePath = formatString(L"override.hq2x/%s", path.c_str());
        if (doesFileExist(overridePath))
            return overridePath;
    }
    return path;
}

uint32_t hashSaveKey(const std::wstring& text)
{
    // FNV-1a over each character's four bytes (least significant first), then the murmur3
    // finaliser so that similar names give unrelated keys. Frozen: part of the file format.
    uint32_t hash = 2166136261u;
    for (wchar_t c : text)
    {
        // For 'A' (0x41), the four bytes mixed in are 0x41, 0x00, 0x00, 0x00, each XORed in and
        // then multiplied by the FNV prime.
        uint32_t code = static_cast<uint32_t>(c);
        for (int shift = 0; shift < 32; shift += 8)
        {
            hash ^= (code >> shift) & 0xFFu;
            hash *= 16777619u;
        }
    }
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

void FileManager::useWad(const std::wstring& archivePath)
{
    Ixo* ixo = getIXO();
    std::wstring path = archivePath;
    // With hq2x at 2, the archive mounted is the one with .hq2x appended, and that longer path is
    // what lastWadName and the directory record.
    if (ixo && ixo->hq2x == 2)
        path += L".hq2x";
    lastWadName = path;
    // A path already in the directory was mounted before, so a second call only updates
    // lastWadName.
    if (directory.count(path))
        return;
    // The placeholder under the archive's own path goes in before reading and marks the archive as
    // mounted. Its size of 0 makes readAll give nothing and makes prefetch skip it.
    directory[path] = WadEntry{path, path, 0, 0, 0};

    int32_t archiveSize = 0;
    // openDisk ends the process when the archive will not open, so archive is never null here.
    Stream* archive = openDisk(path, &archiveSize);

    uint8_t header[WadArchive::kHeaderBytes] = {};
    if (archive->read(header, static_cast<int32_t>(sizeof(header))) != static_cast<int32_t>(sizeof(header)))
        FATAL_ERROR(L"WAD archive '%s' is damaged: shorter than its 8-byte header.", path.c_str());
    const int32_t wadVersion = static_cast<int32_t>(readLE32(header));
    // A version mismatch is reported as a failed assertion, with the found and expected versions
    // in the message.
    if (wadVersion != WAD_VERSION)
        ASSERTION_FAILED(
            formatString(L"WAD archive '%s' has version %d, not %d.", path.c_str(), wadVersion, WAD_VERSION),
            "wadVersion==WAD_VERSION");
    int32_t count = 0;
    std::wstring damage;
    // parseHeader gives the entry count and, on failure, the damage text used in the message.
    if (!WadArchive::parseHeader(header, sizeof(header), static_cast<uint64_t>(archiveSize), count, damage))
        FATAL_ERROR(L"WAD archive '%s' is damaged: %s.", path.c_str(), damage.c_str());

    // parseHeader checked that the directory lies inside the file, so this allocation is bounded
    // by the archive's length.
    std::vector<uint8_t> records(static_cast<size_t>(count) * WadArchive::kEntryBytes);
    std::vector<WadDirectoryEntry> entries;
    // An archive with zero entries reads no directory bytes.
    if (!records.empty())
    {
        if (archive->read(records.data(), static_cast<int32_t>(records.size())) !=
            static_cast<int32_t>(records.size()))
            FATAL_ERROR(L"WAD archive '%s' is damaged: the directory could not be read whole.", path.c_str());
    }
    if (!WadArchive::parseRecords(records.data(), records.size(), static_cast<uint64_t>(archiveSize), entries,
                                  damage))
        FATAL_ERROR(L"WAD archive '%s' is damaged: %s.", path.c_str(), damage.c_str());

    bool bLogContents = ixo && !ixo->bReleaseMode;
    for (const WadDirectoryEntry& entry : entries)
    {
        std::wstring name = utf8ToWide(entry.name);
        // emplace keeps an existing entry: the first mounted archive that lists a name wins, and
        // within one archive the first entry of a name.
        directory.emplace(name, WadEntry{name, path, entry.offset, entry.size, entry.storedSize});
        if (bLogContents)
            LOG_FUNCTION(L"useWad", L"%s WAD contents: %s @ %d (%d/%d bytes) %s", path.c_str(), name.c_str(),
                         entry.offset, entry.storedSize, entry.size,
                         entry.isCompressed() ? L"COMPRESSED" : L"OK");
    }
    // The stream was needed only for the header and directory; each entry is read later by opening
    // the archive again.
    delete archive;
}

Stream* FileManager::open(const std::wstring& name, int32_t* outSize)
{
    return bReadFromDisk ? openDisk(name, outSize) : openWad(name, outSize);
}

Stream* FileManager::openDisk(const std::wstring& path, int32_t* outSize)
{
    // The path goes through resolvePath, so with hq2x at 2 an override file is opened in its
    // place.
    std::wstring resolved = resolvePath(path);
    FileStream* stream = new FileStream(resolved, FileStream::MODE_READ);
    if (!stream->isOpen())
    {
        // A folder or a FIFO in place of an archive, the static configuration or the icon is
        // named like a missing file: "a FIFO, not a regular file" where the errno would stand.
        const std::wstring why = stream->whyNotOpen();
        delete stream;
        FATAL_ERROR(L"Failed to open file '%s' (%s, cwd %s)", resolved.c_str(), why.c_str(),
                    getCurrentDirectory().c_str());
    }
    // outSize is optional; the returned stream belongs to the caller, who deletes it.
    if (outSize)
        *outSize = stream->size;
    return stream;
}

Stream* FileManager::openWad(const std::wstring& name, int32_t* outSize)
{
    auto found = directory.find(name);
    if (found == directory.end())
        FATAL_ERROR(L"WAD entry %s not found.", name.c_str());
    const WadEntry& entry = found->second;

    // Each open reopens the archive from disk; nothing stays open between calls.
    Stream* archive = openDisk(entry.archive, nullptr);
    archive->seek(entry.offset);
    // Matching stored and full sizes mark an uncompressed entry.
    if (entry.storedSize == entry.size)
    {
        // Served straight from the archive: the caller reads size bytes from here.
        if (outSize)
            *outSize = entry.size;
        return archive;
    }

    // A compressed entry is inflated whole into memory and the archive is closed, so the caller
    // gets a stream of entry.size bytes either way.
    MemoryStream* inflated = new MemoryStream(entry.size);
    inflateEntry(entry, archive, inflated->bytes);
    delete archive;
    if (outSize)
        *outSize = entry.size;
    return inflated;
}

void FileManager::readAll(const std::wstring& name, ByteBuffer& out)
{
    out.clear();
    if (!bReadFromDisk)
    {
        auto found = directory.find(name);
        if (found == directory.end())
            FATAL_ERROR(L"WAD entry %s not found.", name.c_str());
        const WadEntry& entry = found->second;
        // An empty entry leaves out cleared, without opening the archive.
        if (entry.size <= 0)
            return;
        Stream* archive = openDisk(entry.archive, nullptr);
        archive->seek(entry.offset);
        out.allocate(entry.size);
        if (entry.storedSize != entry.size)
        {
            inflateEntry(entry, archive, out.bytes);
            delete archive;
            return;
        }
        // A short read does not end the process here. A negative count counts as 0 and the bytes
        // not read are zeroed: 90 of 100 bytes leaves the last 10 as 0.
        int32_t got = archive->read(out.bytes, entry.size);
        delete archive;
        if (got < 0)
            got = 0;
        if (got < entry.size)
            std::memset(out.bytes + got, 0, static_cast<size_t>(entry.size - got));
        return;
    }

    // From disk, the whole file is read the same way; an empty file leaves out cleared.
    int32_t size = 0;
    Stream* stream = openDisk(name, &size);
    if (size > 0)
    {
        out.allocate(size);
        int32_t got = stream->read(out.bytes, size);
        if (got < 0)
            got = 0;
        if (got < size)
            std::memset(out.bytes + got, 0, static_cast<size_t>(size - got));
    }
    delete stream;
}

FileManager::Inflated FileManager::inflateStored(const WadEntry& entry, Stream* archive, uint8_t* dest)
{
    // The stored bytes pass through one small piece of memory, reused, rather than a copy of the
    // whole stream: a large entry costs no second allocation and no fresh pages besides its own.
    const int32_t PIECE_BYTES = 64 * 1024;
    // Example: a 150000-byte stored entry is read as 65536, 65536 and 18928 bytes through one
    // 65536-byte piece; a 1000-byte entry uses a 1000-byte piece.
    std::vector<uint8_t> piece(
        static_cast<size_t>(entry.storedSize < PIECE_BYTES ? entry.storedSize : PIECE_BYTES));
    Inflated outcome;
    z_stream zip = {};
    // If inflateInit fails, result is not Z_OK, so the loop never runs and that code becomes the
    // NOT_INFLATING result.
    int result = inflateInit(&zip);
    zip.next_out = dest;
    zip.avail_out = static_cast<uInt>(entry.size);
    int32_t left = entry.storedSize;
    while (result == Z_OK)
    {
        // New input is read only once zlib has used all of the last piece.
        if (zip.avail_in == 0 && left > 0)
        {
            const int32_t want = left < PIECE_BYTES ? left : PIECE_BYTES;
            // A short read means the archive ends before the entry's stored bytes; the zlib stream
            // is released before returning.
            if (archive->read(piece.data(), want) != want)
            {
                inflateEnd(&zip);
                outcome.fault = Inflated::STORED_BYTES_MISSING;
                return outcome;
            }
            left -= want;
            zip.next_in = piece.data();
            zip.avail_in = static_cast<uInt>(want);
        }
        // Each call inflates as far as input and room allow; the loop ends on any code but Z_OK,
        // Z_STREAM_END included.
        result = inflate(&zip, Z_NO_FLUSH);
    }
    // total_out is read before inflateEnd releases the stream state.
    outcome.inflatedSize = zip.total_out;
    inflateEnd(&zip);
    // The codes zlib's one-call uncompress gives: a stream that wants more input than is stored is
    // damaged data; one that wants more room than the entry's size, a buffer error.
    if (result == Z_BUF_ERROR && zip.avail_out > 0)
        result = Z_DATA_ERROR;
    else if (result == Z_NEED_DICT)
        result = Z_DATA_ERROR;
    outcome.zlibResult = result;
    // Only a stream that ended with exactly entry.size bytes counts as good: one that ends at 900
    // of 1000 bytes is WRONG_SIZE.
    if (result != Z_STREAM_END)
        outcome.fault = Inflated::NOT_INFLATING;
    else if (outcome.inflatedSize != static_cast<unsigned long>(entry.size))
        outcome.fault = Inflated::WRONG_SIZE;
    return outcome;
}

// The fatal counterpart of inflateStored. The archive stream is deleted before each failure ends
// the process; on success the caller still owns it.
void FileManager::inflateEntry(const WadEntry& entry, Stream* archive, uint8_t* dest)
{
    const Inflated outcome = inflateStored(entry, archive, dest);
    switch (outcome.fault)
    {
    case Inflated::NONE:
        return;
    case Inflated::STORED_BYTES_MISSING:
        delete archive;
        FATAL_ERROR(L"WAD archive '%s' is damaged: entry '%s' ends before its %d stored bytes.",
                    entry.archive.c_str(), entry.name.c_str(), entry.storedSize);
    case Inflated::NOT_INFLATING:
        delete archive;
        ASSERTION_FAILED(
            formatString(L"WAD archive '%s' is damaged: entry '%s' does not inflate (zlib %d).",
                         entry.archive.c_str(), entry.name.c_str(), outcome.zlibResult),
            "uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) == Z_OK");
    case Inflated::WRONG_SIZE:
        delete archive;
        ASSERTION_FAILED(
            formatString(L"WAD archive '%s' is damaged: entry '%s' inflates to %lu bytes, not %d.",
                         entry.archive.c_str(), entry.name.c_str(), outcome.inflatedSize, entry.size),
            "correctUncompressedSize==uncompressedSize");
    }
}

// Reads an entry without ending the process. The archive opens from archivePath as given, not
// through resolvePath or openDisk. A failure to open, a short read or a failed inflation returns
// false with out emptied.
bool FileManager::tryReadEntry(const WadEntry& entry, const std::wstring& archivePath, ByteBuffer& out)
{
    out.clear();
    // An empty entry counts as read, with out left empty.
    if (entry.size <= 0)
        return true;
    FileStream archive(archivePath, FileStream::MODE_READ);
    if (!archive.isOpen())
        return false;
    archive.seek(entry.offset);
    out.allocate(entry.size);
    const bool bRead = entry.storedSize != entry.size
                           ? inflateStored(entry, &archive, out.bytes).fault == Inflated::NONE
                           : archive.read(out.bytes, entry.size) == entry.size;
    if (!bRead)
        out.clear();
    return bRead;
}

void FileManager::verifyFile(const std::wstring& name)
{
    if (bReadFromDisk)
        verifyFileDisk(name);
    else
        verifyFileWad(name);
}

void FileManager::verifyFileWad(const std::wstring& name)
{
    // From archives, existence is only a directory lookup; nothing is opened.
    if (directory.find(name) == directory.end())
        FATAL_ERROR(L"File '%s' does not exist.", name.c_str());
}

void FileManager::verifyFileDisk(const std::wstring& name)
{
    // On disk, the file is opened to prove it can be read and closed when stream leaves scope.
    FileStream stream(resolvePath(name), FileStream::MODE_READ);
    if (!stream.isOpen())
        FATAL_ERROR(L"File %s verification failed (%s, cwd %s)", name.c_str(), stream.whyNotOpen().c_str(),
                    getCurrentDirectory().c_str());
}

void FileManager::keepDamagedUserFile(const wchar_t* function, const std::wstring& folder,
                                      const std::wstring& fileName, const std::wstring& reason)
{
    std::wstring keptName;
    const int error = keepDamagedFile(folder, fileName, keptName);
    // 0 means the file was kept; any other value is reported as its errno.
    if (error == 0)
        LOG_FUNCTION(function, L"'%s' could not be read (%s); kept as '%s'.", fileName.c_str(),
                     reason.c_str(), keptName.c_str());
    else
        LOG_FUNCTION(function, L"'%s' could not be read (%s), nor kept as '%s' (errno %d).", fileName.c_str(),
                     reason.c_str(), keptName.c_str(), error);
}

void FileManager::removeLeftoverTemporaries(const wchar_t* function, const std::wstring& path)
{
    std::vector<std::wstring> removed;
    ::removeLeftoverTemporaries(path, removed);
    for (const std::wstring& leftover : removed)
        LOG_FUNCTION(function, L"'%s' was left by a save that was cut off; removed.", leftover.c_str());
}

FileManager::DiskFile FileManager::checkDiskFile(const std::wstring& path, int32_t mostBytes,
                                                 std::wstring& why)
{
    // Example: with mostBytes 262144, a 300000-byte file is UNREADABLE with why "300000 bytes,
    // more than 262144". why stays empty for MISSING and READABLE.
    why.clear();
    FileStream stream(resolvePath(path), FileStream::MODE_READ);
    if (!stream.isOpen())
    {
        // A missing file, or a folder on the way to it that is missing, is a first start's.
        if (stream.openError == ENOENT)
            return DISK_FILE_MISSING;
        why = stream.whyNotOpen();
        return DISK_FILE_UNREADABLE;
    }
    if (stream.length > mostBytes)
    {
        why = formatString(L"%lld bytes, more than %d", static_cast<long long>(stream.length), mostBytes);
        return DISK_FILE_UNREADABLE;
    }
    return DISK_FILE_READABLE;
}

bool FileManager::fileExists(const std::wstring& name)
{
    return bReadFromDisk ? existsOnDisk(name) : directory.find(name) != directory.end();
}

bool FileManager::existsOnDisk(const std::wstring& name)
{
    return doesFileExist(resolvePath(name));
}

bool FileManager::saveData(const std::wstring& folder, const std::wstring& fileName,
                           const std::wstring& version, const void* data, int32_t length)
{
    // A negative length returns false; zero returns true without writing anything.
    if (length <= 0)
        return length == 0; // nothing to keep, as loadData reads nothing
    return writer->write(saveRequest(folder, fileName, version, data, length));
}

bool FileManager::writeSaveContainer(const SaveWriter::Request& request, std::wstring& reason,
                                     UnreadFile* unread)
{
    SaveContainer container;
    // The key hashes file name followed by version, the same way loadData builds its key for
    // reading.
    if (!container.build(request.bytes.data(), static_cast<int32_t>(request.bytes.size()),
                         hashSaveKey(request.fileName + request.version)))
    {
        reason = L"the data could not be compressed";
        return false;
    }
    return container.write(request.path(), &reason, unread);
}

void FileManager::keepAsideWhatAppears(const std::wstring& folder, const std::wstring& fileName)
{
    // The writer gets the joined folder/fileName path, the same form loadData reads.
    writer->keepAsideWhatAppears(folder + L"/" + fileName);
}

void FileManager::saveDataSoon(const std::wstring& folder, const std::wstring& fileName,
                               const std::wstring& version, const void* data, int32_t length)
{
    // A length of 0 or less queues nothing.
    if (length > 0)
        writer->queue(saveRequest(folder, fileName, version, data, length));
}

bool FileManager::loadData(const std::wstring& folder, const std::wstring& fileName,
                           const std::wstring& version, void* buffer, int32_t length, std::wstring* error)
{
    // A zero length succeeds without opening the file, matching saveData, which writes nothing for
    // it.
    if (length == 0)
        return true;
    SaveContainer container;
    std::wstring reason;
    // The expected length goes to read; error, when given, receives the reason on failure.
    if (!container.read(folder + L"/" + fileName, hashSaveKey(fileName + version), length, reason))
    {
        if (error)
            *error = reason;
        return false;
    }
    // Exactly length bytes are copied, so buffer must hold that many.
    std::memcpy(buffer, container.bytes, static_cast<size_t>(length));
    return true;
}
