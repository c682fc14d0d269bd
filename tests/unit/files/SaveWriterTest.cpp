// The save writer: saves handed over while a file is being written coalesce into the newest copy
// of each file; a save that waits (the main menu's, the exit's) and the writer's end let what was
// handed over before them land first; a background write that fails is reported in the log and
// on standard error, the last one before the end too; a writer whose thread cannot be started,
// or a process forked from one whose writer runs, writes every save on the caller's thread instead. The files
// are real save containers, written by the file manager's own work and read back by its loadData; a gate in
// front of that work holds the writer busy for as long as a test needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ErrorManager.h"
#include "FileManager.h"
#include "Ixo.h"
#include "LogTexts.h"
#include "Logger.h"
#include "NoNewThreads.h"
#include "SaveWriter.h"
#include "TempFolder.h"
#include "UnwritableFile.h"
#include "WideString.h"

namespace savewriter
{
const std::wstring VERSION = L"3.06";

// The file manager's write behind a gate: every write waits until the gate is open, and the
// gate keeps the payloads written, in order, per file name.
class GatedWrites
{
public:
    bool write(const SaveWriter::Request& request, std::wstring& reason, UnreadFile* unread)
    {
        std::unique_lock<std::mutex> held(lock);
        ++entered;
        changed.notify_all();
        changed.wait(held, [&] { return bOpen; });
        written.push_back(wideToUtf8(request.fileName) + ":" +
                          std::string(request.bytes.begin(), request.bytes.end()));
        held.unlock();
        return FileManager::writeSaveContainer(request, reason, unread);
    }
    SaveWriter::WriteFunction function()
    {
        return [this](const SaveWriter::Request& request, std::wstring& reason, UnreadFile* unread)
        { return write(request, reason, unread); };
    }
    // Returns once the writer is inside its count-th write (held there while the gate is shut).
    void awaitEntered(int count)
    {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [&] { return entered >= count; });
    }
    void open()
    {
        std::lock_guard<std::mutex> held(lock);
        bOpen = true;
        changed.notify_all();
    }
    std::vector<std::string> writes()
    {
        std::lock_guard<std::mutex> held(lock);
        return written;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    bool bOpen = false;
    int entered = 0;
    std::vector<std::string> written;
};

SaveWriter::Request request(const std::string& folder, const std::wstring& fileName, const std::string& bytes)
{
    return SaveWriter::Request{utf8ToWide(folder), fileName, VERSION,
                               std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

// The payload of the save container in the folder, or "(unreadable)".
std::string stored(const std::string& folder, const std::wstring& fileName, size_t length)
{
    FileManager files;
    std::string payload(length, '\0');
    if (!files.loadData(utf8ToWide(folder), fileName, VERSION, &payload[0], static_cast<int32_t>(length)))
        return "(unreadable)";
    return payload;
}

// "wave-07" and the like.
std::string numbered(const char* prefix, int number)
{
    return prefix + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

// Opens the gate a moment after it is started, while the caller waits inside the writer. The
// test holds whether or not the moment is long enough: a writer that did not wait would leave
// the file without the bytes, or with older ones, either way.
class LateOpener
{
public:
    explicit LateOpener(GatedWrites& gate)
        : thread(
              [&gate]
              {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  gate.open();
              })
    {
    }
    ~LateOpener() { thread.join(); }

private:
    std::thread thread;
};
} // namespace savewriter

using namespace savewriter;

TEST(SaveWriterTest, SavesHandedOverWhileAFileIsWrittenEndInOneWriteOfTheNewest)
{
    TempFolder folder;
    GatedWrites gate;
    SaveWriter writer(gate.function());
    writer.queue(request(folder.path(), L"a.pro", "wave-01"));
    gate.awaitEntered(1);
    // Fifty saves of one file and three of another while the first write is held.
    for (int wave = 2; wave <= 50; ++wave)
    {
        writer.queue(request(folder.path(), L"a.pro", numbered("wave-", wave)));
        if (wave % 20 == 0)
            writer.queue(request(folder.path(), L"b.hst", numbered("best-", wave)));
    }
    gate.open();
    writer.finish();

    EXPECT_EQ(gate.writes(), (std::vector<std::string>{"a.pro:wave-01", "a.pro:wave-50", "b.hst:best-40"}))
        << "the first write, then one write of each file's newest bytes, in the order they were first asked "
           "for";
    EXPECT_EQ(stored(folder.path(), L"a.pro", 7), "wave-50");
    EXPECT_EQ(stored(folder.path(), L"b.hst", 7), "best-40");
    EXPECT_EQ(countTemporaries(folder.path()), 0);
}

TEST(SaveWriterTest, ASaveThatWaitsLandsAfterEverythingOlderOfItsFile)
{
    // The older copy is being written, or still waits, when the save that waits comes.
    for (bool bOlderWaiting : {false, true})
    {
        SCOPED_TRACE(bOlderWaiting ? "an older copy waits" : "an older copy is being written");
        TempFolder folder;
        GatedWrites gate;
        SaveWriter writer(gate.function());
        if (bOlderWaiting)
            writer.queue(request(folder.path(), L"b.hst", "other"));
        writer.queue(request(folder.path(), L"a.pro", "older"));
        gate.awaitEntered(1);
        LateOpener opener(gate);
        EXPECT_TRUE(writer.write(request(folder.path(), L"a.pro", "newer")));
        // It returned with its own bytes in the file, and nothing older comes after them.
        EXPECT_EQ(stored(folder.path(), L"a.pro", 5), "newer");
        writer.finish();
        EXPECT_EQ(stored(folder.path(), L"a.pro", 5), "newer");
        EXPECT_EQ(gate.writes(), bOlderWaiting ? (std::vector<std::string>{"b.hst:other", "a.pro:newer"})
                                               : (std::vector<std::string>{"a.pro:older", "a.pro:newer"}));
    }
}

TEST(SaveWriterTest, TheEndOfTheWriterLetsEverySaveHandedOverLand)
{
    TempFolder folder;
    GatedWrites gate;
    {
        SaveWriter writer(gate.function());
        writer.queue(request(folder.path(), L"a.pro", "first"));
        gate.awaitEntered(1);
        writer.queue(request(folder.path(), L"b.hst", "second"));
        LateOpener opener(gate);
    } // the opener opens the gate while the writer's end waits
    EXPECT_EQ(stored(folder.path(), L"a.pro", 5), "first");
    EXPECT_EQ(stored(folder.path(), L"b.hst", 6), "second");
}

TEST(SaveWriterTest, TheFileManagersSaveSoonIsOnTheDiskWhenTheManagerIsGone)
{
    TempFolder folder;
    const std::string payload = "wave 12, score 123450, lives 3, missiles 2";
    {
        FileManager files;
        files.saveDataSoon(utf8ToWide(folder.path()), L"a.pro", VERSION, payload.data(),
                           static_cast<int32_t>(payload.size()));
    }
    EXPECT_EQ(stored(folder.path(), L"a.pro", payload.size()), payload);
}

TEST(SaveWriterTest, AFatalErrorLetsASaveHandedOverLandBeforeTheProcessEnds)
{
    // The fatal end leaves through _exit, which runs no destructor: without a wait the writer
    // thread dies with the process, in the middle of compressing or writing. The payload is
    // large enough that its write takes far longer than the fatal end's own steps.
    TempFolder home;
    EnvironmentScope homeScope("HOME", home.path().c_str());
    TempFolder folder;
    std::string payload;
    for (int i = 0; payload.size() < (4u << 20); ++i)
        payload += std::to_string(static_cast<long long>(i) * 7919 % 1000003) + ",";
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO); // where the fatal end prints its message
            SavingEngine saving;
            saving.engine.fileManager->saveDataSoon(utf8ToWide(folder.path()), L"a.pro", VERSION,
                                                    payload.data(), static_cast<int32_t>(payload.size()));
            ErrorManager::error(L"%s", L"a fatal error while a save is pending");
        },
        ::testing::ExitedWithCode(255), "a fatal error while a save is pending");
    EXPECT_TRUE(stored(folder.path(), L"a.pro", payload.size()) == payload) << "the save landed whole";
    EXPECT_EQ(countTemporaries(folder.path()), 0);
}

// A process forked while the writer thread is at work (it holds the writer's lock for a moment at
// every request) has a copy of that lock, perhaps held by a thread it does not have. Its saves are
// written at once, on its own thread, and never wait for the lock: each child saves under an alarm
// while the parent keeps the writer thread busy, and every child must end with its file saved.
// Not in a build with AddressSanitizer: this compiler's runtime does not guard its allocator
// across a fork, so a child forked while another thread allocates may hang in its first malloc,
// whatever the code under test does.
#ifndef __SANITIZE_ADDRESS__
TEST(SaveWriterTest, AForkedChildsSavesNeverWaitForTheParentsWriterThread)
{
    TempFolder folder;
    const std::wstring dir = utf8ToWide(folder.path());
    FileManager files;
    std::atomic<bool> bQueueing{true};
    std::thread queueing(
        [&]
        {
            const std::string payload(64, 'p');
            for (int n = 0; bQueueing; ++n)
                files.saveDataSoon(dir, n % 2 ? L"a.pro" : L"b.hst", VERSION, payload.data(),
                                   static_cast<int32_t>(payload.size()));
        });
    const int FORKS = 200;
    const unsigned ALARM_SECONDS = 10; // a child that needs longer is stuck, not slow
    int hung = 0;
    int failed = 0;
    for (int n = 0; n < FORKS && hung == 0; ++n)
    {
        const std::wstring name = L"child-" + std::to_wstring(n) + L".pro";
        const std::string payload = "saved by child " + std::to_string(n);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            alarm(ALARM_SECONDS);
            const bool bSaved =
                files.saveData(dir, name, VERSION, payload.data(), static_cast<int32_t>(payload.size()));
            _exit(bSaved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
            ++hung;
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
                 stored(folder.path(), name, payload.size()) != payload)
            ++failed;
    }
    bQueueing = false;
    queueing.join();
    EXPECT_EQ(hung, 0) << "a child waited for a lock that no thread of its own held";
    EXPECT_EQ(failed, 0);
}
#endif

// Where the failure of a save handed over is told: at the next save that waits (it waits for the
// older one too), when the writer is waited for, and when the file manager goes at the end of
// the program.
struct ReportCase
{
    const char* what;
    std::function<void(FileManager*& files, const std::string& folder)> after;
};

class SaveWriterFailureTest : public ::testing::Test
{
protected:
    SaveWriterFailureTest() : homeScope("HOME", home.path().c_str()) {}

    std::vector<std::string> logTexts()
    {
        saving.flushLog();
        return logTextsOf(
            readFileBytes(home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/BrenqWelkodemo.log"));
    }

    TempFolder home;
    EnvironmentScope homeScope;
    SavingEngine saving;
};

TEST_F(SaveWriterFailureTest, ABackgroundSaveThatFailsIsReportedOnceAndTheLastOneBeforeTheEndToo)
{
    const std::vector<ReportCase> cases = {
        {"the next save that waits", [](FileManager*& files, const std::string& folder)
         { EXPECT_TRUE(files->saveData(utf8ToWide(folder), L"b.hst", VERSION, "x", 1)); }},
        {"waiting for the writer",
         [](FileManager*& files, const std::string&) { files->saveWriter().finish(); }},
        {"the end of the file manager",
         [](FileManager*& files, const std::string&)
         {
             delete files;
             files = nullptr;
         }},
    };
    for (const ReportCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string target = folder.file("a.pro");
        ASSERT_EQ(mkdir(target.c_str(), 0755), 0); // a folder in the file's place
        FileManager*& files = saving.engine.fileManager;
        if (!files)
            files = new FileManager();
        StderrCapture caught;
        files->saveDataSoon(utf8ToWide(folder.path()), L"a.pro", VERSION, "payload", 7);
        c.after(files, folder.path());
        const std::string line =
            "saveData(): '" + target +
            "' could not be saved (replacing the file: Is a directory); the previous file is kept.";
        EXPECT_EQ(caught.text(), line + "\n") << "once, on standard error";
        const std::vector<std::string> logged = logTexts();
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back(), line);
    }
}

TEST_F(SaveWriterFailureTest, WithoutItsThreadTheWriterSavesOnTheCallersThreadAndSaysSoOnce)
{
    // The child may start no thread, as a user's process at its limit; it runs as a plain user,
    // so what it writes and reads is open to every user.
    TempFolder folder;
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(home.path().c_str(), 0777), 0);
    const std::string blocked = folder.file("c.pro");
    ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0); // a folder in the file's place
    const std::string failedLine = "saveData(): '" + blocked +
                                   "' could not be saved (replacing the file: Is a directory); the previous "
                                   "file is kept.\n";
    saving.flushLog();
    struct ThreadlessSave
    {
        const char* what;
        bool bWaited; // saveData, else saveDataSoon
        const wchar_t* fileName;
        const char* payload;
        bool bLands;
    };
    const std::vector<ThreadlessSave> saves = {
        {"the save that met the failure, handed over", false, L"a.pro", "queued", true},
        {"a save waited for", true, L"b.hst", "waited", true},
        {"a save handed over that fails", false, L"c.pro", "failed", false},
        {"a save waited for that fails", true, L"c.pro", "failed", false},
        {"a later save handed over", false, L"a.pro", "latest", true},
    };
    EXPECT_EXIT(
        {
            ChildChecks checks;
            std::string why;
            checks.expect(limitNewThreads(0, why), why);
            if (!why.empty())
                checks.end();
            FileManager*& files = saving.engine.fileManager;
            for (const ThreadlessSave& save : saves)
            {
                // Written, or its failure told, before the call returns: nothing is left waiting.
                const std::string what = std::string(save.what) + ": ";
                StderrCapture caught;
                if (save.bWaited)
                {
                    const bool bAnswer =
                        files->saveData(utf8ToWide(folder.path()), save.fileName, VERSION, save.payload, 6);
                    checks.expect(bAnswer == save.bLands, what + "answered " + (bAnswer ? "true" : "false"));
                }
                else
                    files->saveDataSoon(utf8ToWide(folder.path()), save.fileName, VERSION, save.payload, 6);
                const std::string told = caught.text();
                checks.expect(told == (save.bLands ? "" : failedLine), what + "told '" + told + "'");
                if (save.bLands)
                {
                    const std::string found = stored(folder.path(), save.fileName, 6);
                    checks.expect(found == save.payload, what + "the file holds " + found);
                }
            }
            // Nothing waits to be written or told, and there is no thread to join.
            StderrCapture atTheEnd;
            files->saveWriter().finish();
            files->saveWriter().reportFailures();
            delete files;
            files = nullptr;
            const std::string told = atTheEnd.text();
            checks.expect(told.empty(), "the end told '" + told + "'");

            const std::string line = std::string("SaveWriter(): The save thread could not be started (") +
                                     std::strerror(EAGAIN) + "); saves are written on the game's thread.";
            const std::vector<std::string> logged = logTexts();
            const auto writerLines = std::count_if(logged.begin(), logged.end(),
                                                   [](const std::string& text)
                                                   { return text.compare(0, 14, "SaveWriter(): ") == 0; });
            checks.expect(writerLines == 1 && std::count(logged.begin(), logged.end(), line) == 1,
                          "the log has " + std::to_string(writerLines) + " lines of the writer, not one '" +
                              line + "'");
            checks.end();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(stored(folder.path(), L"a.pro", 6), "latest");
    EXPECT_EQ(stored(folder.path(), L"b.hst", 6), "waited");
}
