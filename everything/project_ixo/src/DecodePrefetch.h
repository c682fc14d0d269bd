#ifndef DECODEPREFETCH_H
#define DECODEPREFETCH_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "FileManager.h"
#include "MemoryImageFile.h"

class MixerOGGstatic;

// Reads and decodes archive pictures and sounds on worker threads ahead of the one thread that
// makes resources of them. Loading every resource at start is mostly inflating and decoding, one
// file after another, while the other cores idle; the uploads to OpenGL must stay on the thread
// of the context, and the resources on the thread that owns them, so only the work before that
// moves.
//
// The workers take the files in the order given, which is the order the loader will ask for them
// (a file given twice is decoded twice, for two askers), and stop while the decoded files not yet
// taken hold more than a budget of bytes, so the memory ahead of the loader stays bounded. A file
// asked for before a worker started it is left to the asker (it decodes it itself, as without a
// prefetch); one being decoded is waited for. A worker never reports a fault: a file that does
// not read or decode is left to the asker, whose own reading reports it as it always does.
class DecodePrefetch
{
public:
    // One file to decode: what to decode it as, its directory entry and the path of its archive.
    struct Source
    {
        PrefetchRequest request;
        WadEntry entry;
        std::wstring archivePath;
    };

    // Starts the workers; when the process is at its limit of threads, goes on with those that
    // started, or with none (every file is then its asker's), and says so in the log once a run
    // (every loading round makes a prefetch, and the later ones meet the same limit).
    DecodePrefetch(std::vector<Source> sources, int threads, size_t budgetBytes);
    // Stops the workers (each finishes the file it is at) and drops what was not taken.
    ~DecodePrefetch();

    // The decoded picture of name from the given entry, taken over: true with out set. False when
    // a worker did not decode that entry as a picture: the name was not given as one (or each copy
    // of it was taken before), was given with another entry, was not started yet, or did not
    // read or decode.
    bool takeImage(const std::wstring& name, const WadEntry& entry, MemoryImageFile::DecodedImage& out);
    // The same for a sound, decoded as MixerOGGstatic(bytes, loop, maxPlaybacks) would decode it;
    // null where takeImage answers false. The sound is adopted by the engine's thread (the
    // asker's): in its registry, with fatal faults, as if made there.
    std::unique_ptr<MixerOGGstatic> takeSound(const std::wstring& name, const WadEntry& entry, bool bLoop,
                                              int32_t maxPlaybacks);

    // Where the files stand: not yet decoded (queued or being decoded), and handed over decoded.
    struct Progress
    {
        size_t files = 0;
        size_t pending = 0;
        size_t served = 0;
    };
    Progress progress();

    // Decodes a picture's bytes by its name's format (MemoryImageFile::formatOf); false when they
    // do not decode or the format is unknown. The checks and limits are MemoryImageFile's.
    static bool decodeImage(const std::wstring& name, const uint8_t* bytes, size_t size,
                            MemoryImageFile::DecodedImage& out);

private:
    enum State
    {
        QUEUED,
        WORKING,
        DONE,   // decoded, waiting to be taken
        FAILED, // left to the asker
        TAKEN   // handed over, or claimed by the asker before a worker came to it
    };

    struct Item
    {
        Source source;
        State state = QUEUED;
        MemoryImageFile::DecodedImage image;
        std::unique_ptr<MixerOGGstatic> sound;
        size_t bytes = 0;
    };

    void work();
    void decode(Item& item, std::unique_lock<std::mutex>& guard);
    // The next copy given for what the asker asks (a picture, or a sound with its settings), from
    // the entry mounted now, once no worker is at it; null when there is none to hand over: the
    // file is then the asker's to decode.
    Item* claim(const PrefetchRequest& asked, const WadEntry& entry, std::unique_lock<std::mutex>& guard);

    std::vector<Item> items;
    std::unordered_map<std::wstring, std::vector<size_t>> byName; // the items of each name, in order
    size_t next = 0;                                              // the first item no worker has looked at
    size_t held = 0;                                              // bytes of DONE items
    size_t served = 0;                                            // items handed over decoded
    size_t budget;
    bool bStopping = false;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::thread> workers;

    DecodePrefetch(const DecodePrefetch&) = delete;
    DecodePrefetch& operator=(const DecodePrefetch&) = delete;
};

#endif
