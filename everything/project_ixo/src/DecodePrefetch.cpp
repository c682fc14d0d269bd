/*
 * Decodes images and sounds from archive entries on worker threads, ahead of the loader asking for
 * them, while keeping decoded bytes within a budget. The constructor indexes the sources by name
 * and starts the workers. Workers take items in order under one lock, decode with the lock
 * released, and publish each result by adding its size to held. takeImage and takeSound claim an
 * item by name: they wait while it is being worked on and subtract its bytes from held, which
 * wakes workers that are blocked on the budget. An item asked for before any worker reaches it is
 * marked TAKEN, so the asker decodes it. The destructor sets bStopping and joins every worker.
 */
#include "DecodePrefetch.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

#include "ByteBuffer.h"
#include "Logger.h"
#include "MixerOGGstatic.h"
#include "WideString.h"

namespace
{
// The limit of threads is the user's, not a round's: every loading round of the run meets it
// again, and one line tells the log all there is to know.
std::atomic<bool> bThreadsShortTold(false);

// Two entries match only if archive, offset, size and stored size all agree.
bool sameEntry(const WadEntry& a, const WadEntry& b)
{
    return a.archive == b.archive && a.offset == b.offset && a.size == b.size && a.storedSize == b.storedSize;
}
}

DecodePrefetch::DecodePrefetch(std::vector<Source> sources, int threads, size_t budgetBytes)
    : budget(budgetBytes)
{
    items.resize(sources.size());
    for (size_t i = 0; i < sources.size(); ++i)
    {
        // Each name maps to all of its item indices in source order, so the same name can appear
        // more than once, for example as an image and as a sound.
        byName[sources[i].request.name].push_back(i);
        items[i].source = std::move(sources[i]);
    }
    // No thread is started for an empty list. Once a start fails, no further start is tried; items
    // no worker reaches stay QUEUED until claim marks them TAKEN.
    for (int i = 0; i < threads && !items.empty(); ++i)
    {
        try
        {
            workers.emplace_back(&DecodePrefetch::work, this);
        }
        catch (const std::system_error& failure)
        {
            // At the process's limit of threads: a file no worker comes to is its asker's anyway,
            // and a later start would fail as this one did.
            if (!bThreadsShortTold.exchange(true))
                LOG_FUNCTION(
                    L"DecodePrefetch",
                    L"%d of %d decoding threads could be started (%s); the rest is decoded on demand.",
                    static_cast<int>(workers.size()), threads, utf8ToWide(failure.code().message()).c_str());
            break;
        }
    }
}

DecodePrefetch::~DecodePrefetch()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        // bStopping is set under the lock, so a worker between its predicate check and its wait
        // cannot miss the notification.
        bStopping = true;
    }
    changed.notify_all();
    // A worker in the middle of a decode finishes it, then sees bStopping at its next wait and
    // returns.
    for (std::thread& worker : workers)
        worker.join();
}

bool DecodePrefetch::decodeImage(const std::wstring& name, const uint8_t* bytes, size_t size,
                                 MemoryImageFile::DecodedImage& out)
{
    std::wstring error;
    // The format comes from the name. Any other format fails the item, and the asker decodes it
    // itself.
    switch (MemoryImageFile::formatOf(name))
    {
    case MemoryImageFile::FORMAT_TGA:
        return MemoryImageFile::decodeTGA(bytes, size, out, error);
    case MemoryImageFile::FORMAT_JPG:
        return MemoryImageFile::decodeJPG(bytes, size, MemoryImageFile::MAX_PIXELS, out, error);
    default:
        return false;
    }
}

void DecodePrefetch::work()
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;)
    {
        // The budget is checked before an item starts, so one decode may carry held past it.
        // Example: with a 10 MB budget and 9 MB held, a 4 MB result brings held to 13 MB.
        changed.wait(guard, [this] { return bStopping || (next < items.size() && held < budget); });
        if (bStopping)
            return;
        // next advances even past items already TAKEN, so no item is ever visited twice.
        Item& item = items[next++];
        if (item.state == QUEUED)
            decode(item, guard);
    }
}

void DecodePrefetch::decode(Item& item, std::unique_lock<std::mutex>& guard)
{
    // WORKING is set before unlocking, so claim waits for this item instead of marking it TAKEN.
    item.state = WORKING;
    const Source& source = item.source;
    // The file read and the decode run unlocked, so other workers and askers can go on.
    guard.unlock();

    ByteBuffer bytes;
    MemoryImageFile::DecodedImage image;
    std::unique_ptr<MixerOGGstatic> sound;
    size_t decodedBytes = 0;
    bool bDecoded = FileManager::tryReadEntry(source.entry, source.archivePath, bytes);
    if (bDecoded && source.request.bSound)
    {
        sound = MixerOGGstatic::decodeOffEngineThread(bytes.bytes, bytes.size, source.request.bLoop,
                                                      source.request.maxPlaybacks);
        bDecoded = sound->error == MixerOGG::ERROR_NONE;
        // The size counts the sound's buffer as floats; a negative length counts as 0.
        decodedBytes = static_cast<size_t>(std::max(sound->bufferLength, 0)) * sizeof(float);
    }
    else if (bDecoded)
    {
        bDecoded = decodeImage(source.request.name, bytes.bytes, static_cast<size_t>(bytes.size), image);
        decodedBytes = static_cast<size_t>(MemoryImageFile::imageBytes(image.width, image.height));
    }
    // The raw file bytes are freed before the lock is taken; only decoded results count toward
    // held.
    bytes.clear();
    if (!bDecoded)
        sound.reset();

    guard.lock();
    if (bDecoded)
    {
        item.image = std::move(image);
        item.sound = std::move(sound);
        item.bytes = decodedBytes;
        held += decodedBytes;
        item.state = DONE;
    }
    else
        item.state = FAILED;
    // Wakes askers waiting in claim for this item.
    changed.notify_all();
}

DecodePrefetch::Item* DecodePrefetch::claim(const PrefetchRequest& asked, const WadEntry& entry,
                                            std::unique_lock<std::mutex>& guard)
{
    auto found = byName.find(asked.name);
    // An unknown name gives nullptr, and the caller decodes the file itself.
    if (found == byName.end())
        return nullptr;
    const std::vector<size_t>& copies = found->second;
    // Picks the first copy of the name that is of the same kind, sound or image, and not yet
    // taken, so each item is handed out at most once.
    auto untaken =
        std::find_if(copies.begin(), copies.end(),
                     [this, &asked](size_t i)
                     { return items[i].state != TAKEN && items[i].source.request.bSound == asked.bSound; });
    if (untaken == copies.end())
        return nullptr;
    Item& item = items[*untaken];
    // A queued item is marked TAKEN, so that when a worker reaches it, work skips it.
    if (item.state == QUEUED)
    {
        item.state = TAKEN;
        return nullptr;
    }
    // Waits out a decode in progress; the item then ends DONE or FAILED.
    changed.wait(guard, [&item] { return item.state != WORKING; });
    const bool bDone = item.state == DONE;
    item.state = TAKEN;
    if (!bDone)
        return nullptr;
    // The bytes return to the budget even if the result is dropped below, and the notification
    // wakes workers that were blocked on it.
    held -= item.bytes;
    changed.notify_all();
    // Mounted over since it was given, or decoded with other settings: the asker decodes it.
    const PrefetchRequest& given = item.source.request;
    if (!sameEntry(item.source.entry, entry) || given.bLoop != asked.bLoop ||
        given.maxPlaybacks != asked.maxPlaybacks)
    {
        item.image = MemoryImageFile::DecodedImage();
        item.sound.reset();
        return nullptr;
    }
    // served counts only results actually handed to an asker.
    ++served;
    return &item;
}

DecodePrefetch::Progress DecodePrefetch::progress()
{
    std::lock_guard<std::mutex> guard(lock);
    Progress now;
    now.files = items.size();
    now.served = served;
    for (const Item& item : items)
        now.pending += item.state == QUEUED || item.state == WORKING ? 1 : 0;
    return now;
}

bool DecodePrefetch::takeImage(const std::wstring& name, const WadEntry& entry,
                               MemoryImageFile::DecodedImage& out)
{
    std::unique_lock<std::mutex> guard(lock);
    // Only the name is set; the other fields keep PrefetchRequest's defaults, and claim compares
    // them with the given request.
    PrefetchRequest asked;
    asked.name = name;
    if (Item* item = claim(asked, entry, guard))
    {
        out = std::move(item->image);
        return true;
    }
    return false;
}

std::unique_ptr<MixerOGGstatic> DecodePrefetch::takeSound(const std::wstring& name, const WadEntry& entry,
                                                          bool bLoop, int32_t maxPlaybacks)
{
    std::unique_lock<std::mutex> guard(lock);
    Item* item = claim({name, true, bLoop, maxPlaybacks}, entry, guard);
    if (!item)
        return nullptr;
    // adopt runs on the asker's thread before ownership passes to it.
    item->sound->adopt();
    return std::move(item->sound);
}
