#ifndef SAVEWRITER_H
#define SAVEWRITER_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <sys/types.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AtomicFile.h"

// Writes the save-data files (the settings and highscores file, the profiles file) on a thread
// of its own, so that a save in the middle of play costs the frame only a copy of the record.
// The file manager owns the one writer of the program (FileManager::saveWriter).
//
// Threading: the owner's thread (the main thread) hands requests over with queue and write and
// calls finish and reportFailures; the writer thread only takes requests and writes files.
// Everything they share (the waiting requests, the results, the failures) is kept under one
// mutex, and no file is written under it. A request names its file by folder and name:
//   - a request for a file whose older request still waits replaces it, so that saves piling up
//     while a write is under way end in one write of the newest bytes;
//   - files are written one at a time, in the order of their oldest waiting request, so an older
//     copy of a file can never land after a newer one, whether queued or written with write.
// A failed write is not logged on the writer thread: the engine's pointer to its logger is read
// and cleared on the main thread without a lock. Its text waits for the owner's next call of
// queue, write, finish or reportFailures (the engine calls reportFailures once a frame) and for
// the destructor, which lets every waiting request be written first. finish may also be called
// by a fatal error on any thread; called on the writer thread itself, it returns at once.
// The thread starts with the first request and is joined by the destructor. A process forked
// from one whose writer has started has no such thread: there each request is written at once on
// the caller's thread (queue and write alike), and the failure reported there. The fork may have
// copied the mutex held by a thread that the child does not have, so the child never waits for
// it: it only tries it, and where it is held it saves every file as one not read (nothing found at
// a file's name is replaced then, only kept aside) and leaves the failures and the files kept aside
// that the parent had not reported yet to the parent. The same holds
// when the thread cannot be started (the process is at its limit of threads): the writer says so
// once in the log, and every request from then on is written at once on the caller's thread, the
// one that met the failure too; finish and the destructor then find nothing waiting and no
// thread to join.
class SaveWriter
{
public:
    // One file to write: the record's bytes (a copy) as a save container (FileManager::saveData).
    struct Request
    {
        std::wstring folder; // without a trailing "/"
        std::wstring fileName;
        std::wstring version;
        std::vector<uint8_t> bytes;

        std::wstring path() const { return folder + L"/" + fileName; }
    };
    // Writes a request's file; false, with the reason, when the old file stays. unread: null for a
    // file the program read; for one it did not (keepAsideWhatAppears), the file it last saved
    // there, which the write replaces and updates, and out, the files found there and kept aside
    // (writeFileAtomically). Called on the writer thread: it must touch nothing shared.
    typedef std::function<bool(const Request&, std::wstring& reason, UnreadFile* unread)> WriteFunction;

    explicit SaveWriter(WriteFunction writeFile);
    // Every waiting request is written and every failure reported before the thread is joined.
    ~SaveWriter();

    // Hands the request over and returns at once.
    void queue(Request request);
    // Hands the request over and waits until its file has been written with it (or with a newer
    // request that replaced it); whether that write succeeded. A failure is reported here.
    bool write(Request request);
    // Waits until no request waits and no file is being written, then reports the failures.
    void finish();
    // Logs each failed write of a queued request not reported yet: the file manager's line,
    // "saveData(): '<path>' could not be saved (<reason>); the previous file is kept.", in the log
    // and on standard error; and so each file kept aside by a write, with "saveData(): '<path>'
    // appeared after the game started without it; kept as '<kept path>'.".
    void reportFailures();
    // The program goes on without the file at path (it was missing or unreadable when loaded):
    // for the rest of the run, its writes replace only the file they themselves last put there,
    // and keep any other file found there aside.
    void keepAsideWhatAppears(const std::wstring& path);

private:
    struct Waiting
    {
        Request request;
        uint64_t ticket; // higher for every request handed over
        bool bWaitedFor; // write's caller reports the failure
    };
    struct Written
    {
        uint64_t ticket = 0; // the newest request of the path written, 0 before the first
        bool bSucceeded = false;
        std::wstring reason; // why it failed, for write's caller
    };

    // Under the lock: enters the request (in place of the path's waiting one); its ticket.
    uint64_t enter(Request request, bool bWaitedFor, std::unique_lock<std::mutex>& held);
    // Whether the writer thread runs, started here on the first request; false, said once in the
    // log, when it could not be started: the caller then writes each request itself.
    bool startThread();
    void run();
    // The writer thread was started by another process, of which this one is a fork.
    bool forkedAway() const;
    // The request written on the caller's thread, its failure reported.
    bool writeHere(const Request& request);
    // The lock, held; in a forked child only when it is free (forkedAway), so check owns_lock.
    std::unique_lock<std::mutex> hold();
    // Writes the request's file as unread says (the entry of its path, or null) and settles what
    // the write learnt about it under held, which it takes again (when it can) after the write.
    bool writeUnlocked(const Request& request, std::wstring& reason, std::vector<std::wstring>& keptAside,
                       std::unique_lock<std::mutex>& held);
    static void report(const std::wstring& path, const std::wstring& reason);
    static void reportKept(const std::wstring& path, const std::wstring& keptAside);

    WriteFunction writeFile;
    std::mutex lock;
    std::condition_variable requested; // the writer: a request came, or it is to stop
    std::condition_variable settled;   // the owner: a write ended
    std::deque<Waiting> waiting;       // at most one a path, oldest first
    std::map<std::wstring, Written> written;
    std::vector<std::pair<std::wstring, std::wstring>> failures;  // path and reason, unreported
    std::vector<std::pair<std::wstring, std::wstring>> keptFiles; // path and kept path, unreported
    std::map<std::wstring, UnreadFile> unread; // paths not read, with the file last saved at each
    uint64_t nextTicket = 1;
    bool bWriting = false; // a file is being written
    bool bStopping = false;
    bool bThreadless = false; // the thread could not be started (only the owner's thread reads it)
    std::thread worker;
    std::atomic<pid_t> workerProcess{0}; // the process that started the thread (read by finish on any thread)

    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
};

#endif
