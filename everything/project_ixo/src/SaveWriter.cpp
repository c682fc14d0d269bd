#include "SaveWriter.h"

#include <system_error>

#include <unistd.h>

#include "Logger.h"
#include "WideString.h"

SaveWriter::SaveWriter(WriteFunction writeFile) : writeFile(std::move(writeFile)) {}

SaveWriter::~SaveWriter()
{
    if (forkedAway())
    {
        // The handle is a copy of the parent's: nothing here to wait for or to join.
        worker.detach();
        return;
    }
    {
        std::lock_guard<std::mutex> held(lock);
        bStopping = true;
    }
    requested.notify_all();
    // The thread leaves only once nothing waits: the last save before an exit reaches the disk.
    if (worker.joinable())
        worker.join();
    reportFailures();
}

uint64_t SaveWriter::enter(Request request, bool bWaitedFor, std::unique_lock<std::mutex>&)
{
    const uint64_t ticket = nextTicket++;
    const std::wstring path = request.path();
    bool bReplaced = false;
    for (Waiting& older : waiting)
    {
        if (older.request.path() != path)
            continue;
        // Keeps the older one's place: the file is written no later than it would have been.
        older.request = std::move(request);
        older.ticket = ticket;
        older.bWaitedFor = bWaitedFor;
        bReplaced = true;
        break;
    }
    if (!bReplaced)
        waiting.push_back(Waiting{std::move(request), ticket, bWaitedFor});
    requested.notify_one();
    return ticket;
}

bool SaveWriter::startThread()
{
    if (bThreadless)
        return false;
    std::wstring why;
    {
        std::lock_guard<std::mutex> held(lock);
        if (worker.joinable())
            return true;
        try
        {
            workerProcess = getpid();
            worker = std::thread(&SaveWriter::run, this);
            return true;
        }
        catch (const std::system_error& failure)
        {
            workerProcess = 0;
            why = utf8ToWide(failure.code().message());
        }
    }
    // Saving on the game's thread costs frames but keeps the progress; trying again at every save
    // would only repeat the line.
    bThreadless = true;
    LOG_FUNCTION(L"SaveWriter",
                 L"The save thread could not be started (%s); saves are written on the game's thread.",
                 why.c_str());
    return false;
}

bool SaveWriter::forkedAway() const
{
    return workerProcess != 0 && workerProcess != getpid();
}

std::unique_lock<std::mutex> SaveWriter::hold()
{
    // A fork copies the mutex as it was: held by the writer thread, which the child does not have,
    // it would never be let go.
    if (forkedAway())
        return std::unique_lock<std::mutex>(lock, std::try_to_lock);
    return std::unique_lock<std::mutex>(lock);
}

void SaveWriter::keepAsideWhatAppears(const std::wstring& path)
{
    std::unique_lock<std::mutex> held = hold();
    if (held.owns_lock())
        unread.emplace(path, UnreadFile());
}

bool SaveWriter::writeUnlocked(const Request& request, std::wstring& reason,
                               std::vector<std::wstring>& keptAside, std::unique_lock<std::mutex>& held)
{
    // Without the lock (a forked child whose copy of it is held) the paths not read are unknown: the
    // file is then saved as one not read, which replaces nothing the program has not seen.
    UnreadFile file;
    bool bUnread = true;
    if (held.owns_lock())
    {
        const auto found = unread.find(request.path());
        bUnread = found != unread.end();
        if (bUnread)
            file = found->second;
        held.unlock();
    }
    const bool bSucceeded = writeFile(request, reason, bUnread ? &file : nullptr);
    keptAside = file.keptAside;
    if (forkedAway())
        held.try_lock();
    else
        held.lock();
    if (bSucceeded && bUnread && held.owns_lock())
    {
        // The file just written is the one the next write of the path may replace.
        const auto found = unread.find(request.path());
        if (found != unread.end())
        {
            found->second.bPlaced = file.bPlaced;
            found->second.placed = file.placed;
        }
    }
    return bSucceeded;
}

bool SaveWriter::writeHere(const Request& request)
{
    std::wstring reason;
    std::vector<std::wstring> keptAside;
    bool bSucceeded = false;
    {
        std::unique_lock<std::mutex> held = hold();
        bSucceeded = writeUnlocked(request, reason, keptAside, held);
    }
    for (const std::wstring& kept : keptAside)
        reportKept(request.path(), kept);
    if (bSucceeded)
        return true;
    report(request.path(), reason.empty() ? L"unknown reason" : reason);
    return false;
}

void SaveWriter::queue(Request request)
{
    if (forkedAway() || !startThread())
    {
        writeHere(request);
        return;
    }
    reportFailures();
    std::unique_lock<std::mutex> held(lock);
    enter(std::move(request), false, held);
}

bool SaveWriter::write(Request request)
{
    if (forkedAway() || !startThread())
        return writeHere(request);
    const std::wstring path = request.path();
    Written result;
    {
        std::unique_lock<std::mutex> held(lock);
        const uint64_t ticket = enter(std::move(request), true, held);
        settled.wait(held,
                     [&]
                     {
                         auto found = written.find(path);
                         return found != written.end() && found->second.ticket >= ticket;
                     });
        result = written[path];
        // A newer request that replaced this one reports its own failure (reportFailures).
        if (result.ticket != ticket)
            result.reason.clear();
    }
    if (!result.bSucceeded && !result.reason.empty())
        report(path, result.reason);
    reportFailures();
    return result.bSucceeded;
}

void SaveWriter::finish()
{
    if (forkedAway())
        return;
    {
        std::unique_lock<std::mutex> held(lock);
        if (worker.joinable() && worker.get_id() == std::this_thread::get_id())
            return;
        settled.wait(held, [&] { return waiting.empty() && !bWriting; });
    }
    reportFailures();
}

void SaveWriter::reportFailures()
{
    std::vector<std::pair<std::wstring, std::wstring>> unreported;
    std::vector<std::pair<std::wstring, std::wstring>> kept;
    if (forkedAway())
        return; // what is waiting is the parent's to report
    {
        std::lock_guard<std::mutex> held(lock);
        unreported.swap(failures);
        kept.swap(keptFiles);
    }
    for (const auto& file : kept)
        reportKept(file.first, file.second);
    for (const auto& failure : unreported)
        report(failure.first, failure.second);
}

void SaveWriter::reportKept(const std::wstring& path, const std::wstring& keptAside)
{
    // A file of the player's that the game never saw is moved, not lost: the player must hear where.
    WARN_FUNCTION(L"saveData", L"'%s' appeared after the game started without it; kept as '%s'.",
                  path.c_str(), keptAside.c_str());
}

void SaveWriter::report(const std::wstring& path, const std::wstring& reason)
{
    // The file manager's line, as when it wrote the file itself: new progress is lost here, so
    // the player hears of it even when the log cannot be written.
    WARN_FUNCTION(L"saveData", L"'%s' could not be saved (%s); the previous file is kept.", path.c_str(),
                  reason.c_str());
}

void SaveWriter::run()
{
    std::unique_lock<std::mutex> held(lock);
    for (;;)
    {
        requested.wait(held, [&] { return bStopping || !waiting.empty(); });
        if (waiting.empty())
            return; // stopping, and nothing is left to write
        Waiting next = std::move(waiting.front());
        waiting.pop_front();
        bWriting = true;
        std::wstring reason;
        std::vector<std::wstring> keptAside;
        const bool bSucceeded = writeUnlocked(next.request, reason, keptAside, held);
        if (!bSucceeded && reason.empty())
            reason = L"unknown reason";
        bWriting = false;
        for (const std::wstring& kept : keptAside)
            keptFiles.emplace_back(next.request.path(), kept);
        Written& result = written[next.request.path()];
        result.ticket = next.ticket;
        result.bSucceeded = bSucceeded;
        result.reason = bSucceeded ? std::wstring() : reason;
        if (!bSucceeded && !next.bWaitedFor)
            failures.emplace_back(next.request.path(), reason);
        settled.notify_all();
    }
}
