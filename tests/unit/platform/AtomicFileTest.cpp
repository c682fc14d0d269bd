// Saves through symbolic links: a player may link a user file into a synced or backed-up folder.
// The save must land in the file at the end of the links, and every link must stay a link; a
// target that cannot be written fails the save with the old target kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileStream.h"
#include "OddFiles.h"
#include "TempFolder.h"
#include "UnwritableFile.h"
#include "WideString.h"

namespace atomicfile
{

// What a name in the folder is: "link to <target>", "file <bytes>", "folder", "FIFO", "socket",
// "missing" or "other".
std::string whatIs(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return "missing";
    if (S_ISLNK(info.st_mode))
    {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        return "link to " + std::string(target, length > 0 ? static_cast<size_t>(length) : 0);
    }
    if (S_ISREG(info.st_mode))
        return "file " + readFileBytes(path);
    if (S_ISDIR(info.st_mode))
        return "folder";
    if (S_ISFIFO(info.st_mode))
        return "FIFO";
    return S_ISSOCK(info.st_mode) ? "socket" : "other";
}

// A save's two folders: "user", where the game names its file, and "synced", where the player
// linked it to. Both are siblings in one temporary folder, so relative links can climb out.
class LinkedSave
{
public:
    LinkedSave()
    {
        mkdir(user().c_str(), 0755);
        mkdir(synced().c_str(), 0755);
    }
    std::string user() const { return temp.file("user"); }
    std::string synced() const { return temp.file("synced"); }
    std::string inUser(const std::string& name) const { return user() + "/" + name; }
    std::string inSynced(const std::string& name) const { return synced() + "/" + name; }

    TempFolder temp;
};

// Makes a case's preparation in the folders; false when it failed (its own assertion says why).
bool prepared(LinkedSave& save, const std::function<void(LinkedSave&)>& prepare)
{
    prepare(save);
    return !::testing::Test::HasFatalFailure();
}

} // namespace atomicfile

using namespace atomicfile;

TEST(AtomicFile, ASaveThroughLinksReplacesTheLastTargetAndKeepsEveryLink)
{
    // prepare makes the links from user/a.pro on; the bytes must land in the file named by
    // written, and every name in kept must read as before.
    struct Case
    {
        const char* what;
        std::function<void(LinkedSave&)> prepare;
        std::string written; // relative to the temporary folder
    };
    const Case cases[] = {
        {"a plain file", [](LinkedSave& s) { writeFileBytes(s.inUser("a.pro"), "old"); }, "user/a.pro"},
        {"an absolute link",
         [](LinkedSave& s)
         {
             writeFileBytes(s.inSynced("a.pro"), "old");
             ASSERT_TRUE(makeSymbolicLink(s.inSynced("a.pro"), s.inUser("a.pro")));
         },
         "synced/a.pro"},
        {"a relative link into another folder",
         [](LinkedSave& s)
         {
             writeFileBytes(s.inSynced("a.pro"), "old");
             ASSERT_TRUE(makeSymbolicLink("../synced/a.pro", s.inUser("a.pro")));
         },
         "synced/a.pro"},
        {"a chain whose relative step counts from its own folder",
         [](LinkedSave& s)
         {
             ASSERT_TRUE(makeFolder(s.inSynced("deeper")));
             writeFileBytes(s.inSynced("deeper/final.pro"), "old");
             ASSERT_TRUE(makeSymbolicLink("deeper/final.pro", s.inSynced("middle.pro")));
             ASSERT_TRUE(makeSymbolicLink(s.inSynced("middle.pro"), s.inUser("a.pro")));
         },
         "synced/deeper/final.pro"},
        {"a dangling link: its target is made",
         [](LinkedSave& s) { ASSERT_TRUE(makeSymbolicLink("../synced/new.pro", s.inUser("a.pro"))); },
         "synced/new.pro"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LinkedSave save;
        if (!prepared(save, c.prepare))
            return;
        std::vector<std::pair<std::string, std::string>> links;
        for (const std::string& path : {save.inUser("a.pro"), save.inSynced("middle.pro")})
            if (whatIs(path).compare(0, 8, "link to ") == 0)
                links.emplace_back(path, whatIs(path));

        std::wstring error = L"untouched";
        EXPECT_TRUE(writeFileAtomically(utf8ToWide(save.inUser("a.pro")), "new", 3, &error));
        EXPECT_EQ(error, L"untouched");
        EXPECT_EQ(whatIs(save.temp.file(c.written)), "file new");
        for (const auto& link : links)
            EXPECT_EQ(whatIs(link.first), link.second) << "still the same link";
        EXPECT_EQ(countTemporaries(save.user()), 0);
        EXPECT_EQ(countTemporaries(save.synced()), 0);
        EXPECT_EQ(countTemporaries(save.synced() + "/deeper"), 0);
    }
}

TEST(AtomicFile, ALinkWhoseTargetCannotBeWrittenFailsAndTheTargetStays)
{
    // prepare links user/a.pro somewhere that cannot take the save. Nothing may change: not the
    // link, not what it leads to; the answer names the step and the system's reason.
    struct Case
    {
        const char* what;
        std::function<void(LinkedSave&)> prepare;
        const wchar_t* error;
        bool bDuringSaveOnly; // a file-size limit held only around the save
        bool bNeedsUser;      // permissions stop only a process that is not root
    };
    const Case cases[] = {
        {"a loop of two",
         [](LinkedSave& s)
         {
             ASSERT_TRUE(makeSymbolicLink(s.inSynced("b.pro"), s.inUser("a.pro")));
             ASSERT_TRUE(makeSymbolicLink("../user/a.pro", s.inSynced("b.pro")));
         },
         L"following the link: Too many levels of symbolic links", false, false},
        {"a link to itself", [](LinkedSave& s) { ASSERT_TRUE(makeSymbolicLink("a.pro", s.inUser("a.pro"))); },
         L"following the link: Too many levels of symbolic links", false, false},
        {"a missing folder on the way",
         [](LinkedSave& s) { ASSERT_TRUE(makeSymbolicLink(s.inSynced("gone/a.pro"), s.inUser("a.pro"))); },
         L"creating the temporary file: No such file or directory", false, false},
        {"a file where the target's folder should be",
         [](LinkedSave& s)
         {
             writeFileBytes(s.inSynced("gone"), "a file");
             ASSERT_TRUE(makeSymbolicLink(s.inSynced("gone/a.pro"), s.inUser("a.pro")));
         },
         L"creating the temporary file: Not a directory", false, false},
        {"a folder in the target's place",
         [](LinkedSave& s)
         {
             ASSERT_TRUE(makeFolder(s.inSynced("a.pro")));
             writeFileBytes(s.inSynced("a.pro/kept"), "inside");
             ASSERT_TRUE(makeSymbolicLink("../synced/a.pro", s.inUser("a.pro")));
         },
         L"replacing the file: Is a directory", false, false},
        {"a FIFO in the target's place",
         [](LinkedSave& s)
         {
             ASSERT_TRUE(makeFifo(s.inSynced("a.pro")));
             ASSERT_TRUE(makeSymbolicLink(s.inSynced("a.pro"), s.inUser("a.pro")));
         },
         L"replacing the file: a FIFO, not a regular file", false, false},
        {"a socket in the target's place",
         [](LinkedSave& s)
         {
             ASSERT_TRUE(makeSocket(s.inSynced("a.pro")));
             ASSERT_TRUE(makeSymbolicLink(s.inSynced("a.pro"), s.inUser("a.pro")));
         },
         L"replacing the file: a socket, not a regular file", false, false},
        {"a full disk",
         [](LinkedSave& s)
         {
             writeFileBytes(s.inSynced("a.pro"), "old");
             ASSERT_TRUE(makeSymbolicLink(s.inSynced("a.pro"), s.inUser("a.pro")));
         },
         L"writing: File too large", true, false},
        {"a read-only folder",
         [](LinkedSave& s)
         {
             writeFileBytes(s.inSynced("a.pro"), "old");
             ASSERT_TRUE(makeSymbolicLink(s.inSynced("a.pro"), s.inUser("a.pro")));
             chmod(s.synced().c_str(), 0555);
         },
         L"creating the temporary file: Permission denied", false, true},
    };
    const std::string payload(200, 'n');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.bNeedsUser && !canBePrevented())
            continue;
        LinkedSave save;
        if (!prepared(save, c.prepare))
            return;
        std::vector<std::pair<std::string, std::string>> before;
        for (const std::string& path : {save.inUser("a.pro"), save.inSynced("a.pro"), save.inSynced("b.pro"),
                                        save.inSynced("gone"), save.inSynced("a.pro/kept")})
            before.emplace_back(path, whatIs(path));

        std::wstring error;
        bool bSaved = true;
        {
            std::unique_ptr<FileSizeLimitScope> limit(c.bDuringSaveOnly ? new FileSizeLimitScope(64)
                                                                        : nullptr);
            // Nothing may wait for a FIFO's other end.
            EXPECT_TRUE(endsPromptly(
                [&] {
                    bSaved = writeFileAtomically(utf8ToWide(save.inUser("a.pro")), payload.data(),
                                                 payload.size(), &error);
                },
                save.inSynced("a.pro")));
        }
        chmod(save.synced().c_str(), 0755);

        EXPECT_FALSE(bSaved);
        EXPECT_EQ(error, c.error);
        for (const auto& name : before)
            EXPECT_EQ(whatIs(name.first), name.second) << name.first << " as it was";
        EXPECT_EQ(countTemporaries(save.user()), 0);
        EXPECT_EQ(countTemporaries(save.synced()), 0);
    }
}

// A save of a file the program never read (it was not there when the program started) keeps what
// has appeared there since: the newcomer goes aside under a free ".unread" name in its own folder,
// whole, and the save takes the name. Once nothing is there, the save is a plain one.
TEST(AtomicFile, AFileThatAppearedSinceTheStartIsKeptAsideBeforeTheSave)
{
    struct Case
    {
        const char* what;
        std::function<void(LinkedSave&)> prepare; // what is there when the save comes
        std::string kept;                         // relative to the temporary folder; "" nothing
        std::vector<std::pair<std::string, std::string>> after; // names and what they must be
    };
    const Case cases[] = {
        {"nothing there", [](LinkedSave&) {}, "", {{"user/a.pro.unread", "missing"}}},
        {"a file there",
         [](LinkedSave& s) { writeFileBytes(s.inUser("a.pro"), "theirs"); },
         "user/a.pro.unread",
         {{"user/a.pro.unread", "file theirs"}}},
        {"earlier copies kept aside are never replaced",
         [](LinkedSave& s)
         {
             writeFileBytes(s.inUser("a.pro"), "theirs");
             writeFileBytes(s.inUser("a.pro.unread"), "first");
             ASSERT_TRUE(makeFolder(s.inUser("a.pro.unread.2")));
         },
         "user/a.pro.unread.3",
         {{"user/a.pro.unread", "file first"},
          {"user/a.pro.unread.2", "folder"},
          {"user/a.pro.unread.3", "file theirs"}}},
        {"a file at the end of a link that led nowhere at the start",
         [](LinkedSave& s)
         {
             ASSERT_TRUE(makeSymbolicLink("../synced/a.pro", s.inUser("a.pro")));
             writeFileBytes(s.inSynced("a.pro"), "theirs");
         },
         "user/../synced/a.pro.unread", // named as the link leads there
         {{"user/a.pro", "link to ../synced/a.pro"}, {"synced/a.pro.unread", "file theirs"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LinkedSave save;
        if (!prepared(save, c.prepare))
            return;
        std::wstring error;
        UnreadFile unread;
        unread.keptAside = {L"untouched"};
        EXPECT_TRUE(writeFileAtomically(utf8ToWide(save.inUser("a.pro")), "new", 3, &error, &unread))
            << wideToUtf8(error);
        EXPECT_EQ(unread.keptAside, c.kept.empty() ? std::vector<std::wstring>()
                                                   : std::vector<std::wstring>{utf8ToWide(save.temp.file(c.kept))});
        const bool bLinked = whatIs(save.inUser("a.pro")).compare(0, 8, "link to ") == 0;
        EXPECT_EQ(whatIs(bLinked ? save.inSynced("a.pro") : save.inUser("a.pro")), "file new");
        for (const auto& name : c.after)
            EXPECT_EQ(whatIs(save.temp.file(name.first)), name.second) << name.first;
        EXPECT_EQ(countTemporaries(save.user()), 0);
        EXPECT_EQ(countTemporaries(save.synced()), 0);
    }

    // A folder that appeared is not the save's to move: the save fails as it would have anyway.
    LinkedSave save;
    ASSERT_TRUE(makeFolder(save.inUser("a.pro")));
    std::wstring error;
    UnreadFile unread;
    EXPECT_FALSE(writeFileAtomically(utf8ToWide(save.inUser("a.pro")), "new", 3, &error, &unread));
    EXPECT_EQ(error, L"replacing the file: Is a directory");
    EXPECT_TRUE(unread.keptAside.empty());
    EXPECT_FALSE(unread.bPlaced);
    EXPECT_EQ(whatIs(save.inUser("a.pro")), "folder");
    EXPECT_EQ(whatIs(save.inUser("a.pro.unread")), "missing");
    EXPECT_EQ(countTemporaries(save.user()), 0);
}

// For the whole run, the saves of a file the program never read replace only the file they
// themselves last put there. One that takes its place later (a sync client's rename, a drive
// mounted over the folder) is kept aside like the first newcomer, however many saves came before.
TEST(AtomicFile, OnlyTheFileTheProgramLastPutThereIsReplaced)
{
    LinkedSave save;
    ASSERT_TRUE(makeSymbolicLink("../synced/a.pro", save.inUser("a.pro")));
    const std::wstring path = utf8ToWide(save.inUser("a.pro"));
    struct Step
    {
        const char* what;
        const char* renamedIn; // renamed over the file before the save, as a sync client does; or null
        std::string saved;
        const char* kept; // the unread name the file there went to, or null
    };
    const Step steps[] = {
        {"the first save", nullptr, "first", nullptr},
        {"the program's own file is replaced", nullptr, "second", nullptr},
        {"the player's file renamed over the program's", "theirs", "third", "a.pro.unread"},
        {"a copy of the program's own bytes made by another hand", "third", "fourth", "a.pro.unread.2"},
    };
    UnreadFile unread;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.renamedIn)
        {
            writeFileBytes(save.inSynced("incoming"), step.renamedIn);
            ASSERT_EQ(::rename(save.inSynced("incoming").c_str(), save.inSynced("a.pro").c_str()), 0);
        }
        std::wstring error;
        ASSERT_TRUE(writeFileAtomically(path, step.saved.data(), step.saved.size(), &error, &unread))
            << wideToUtf8(error);
        EXPECT_EQ(whatIs(save.inSynced("a.pro")), "file " + step.saved);
        EXPECT_EQ(whatIs(save.inUser("a.pro")), "link to ../synced/a.pro");
        if (!step.kept)
        {
            EXPECT_TRUE(unread.keptAside.empty());
            continue;
        }
        // Named as the link leads there.
        EXPECT_EQ(unread.keptAside, std::vector<std::wstring>{utf8ToWide(save.inUser("../synced/") + step.kept)});
        EXPECT_EQ(whatIs(save.inSynced(step.kept)), std::string("file ") + step.renamedIn);
    }
    EXPECT_EQ(countTemporaries(save.synced()), 0);

    // A file the program read is replaced as always: no UnreadFile, nothing kept.
    ASSERT_EQ(::rename(save.inSynced("a.pro.unread").c_str(), save.inSynced("a.pro").c_str()), 0);
    std::wstring error;
    ASSERT_TRUE(writeFileAtomically(path, "fifth", 5, &error)) << wideToUtf8(error);
    EXPECT_EQ(whatIs(save.inSynced("a.pro")), "file fifth");
    EXPECT_EQ(whatIs(save.inSynced("a.pro.unread")), "missing");
}

namespace atomicfile
{
// The id of a process that has ended (and been reaped), for names of temporaries whose writer is gone.
pid_t endedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}
} // namespace atomicfile

// Temporaries of a save that was cut off are removed at the next start, and nothing else is: not
// another file's, not one whose writer still runs or still holds its lock, not a link or a folder
// that merely has such a name.
TEST(AtomicFile, OnlyTemporariesWhoseWriterIsGoneAreRemoved)
{
    LinkedSave save;
    ASSERT_TRUE(makeSymbolicLink("../synced/a.pro", save.inUser("a.pro")));
    writeFileBytes(save.inSynced("a.pro"), "saved");
    const std::string gone = std::to_string(endedProcess());
    const std::string runs = std::to_string(getppid());
    const std::string own = std::to_string(getpid());
    auto temporary = [&](const std::string& name) { return save.inSynced("a.pro." + name); };

    const std::vector<std::string> removable = {gone + ".0.tmp", gone + ".17.tmp", own + ".3.tmp"};
    for (const std::string& name : removable)
        writeFileBytes(temporary(name), "cut off");
    const std::vector<std::string> keptNames = {runs + ".0.tmp", gone + ".9.tmp",     gone + ".tmp",
                                                "x.0.tmp",       gone + ".0.tmp.old", gone + ".1.2.tmp",
                                                gone + ".4.tmp", gone + ".5.tmp",     "0." + gone + ".tmp"};
    for (const std::string& name : keptNames)
        if (name != gone + ".4.tmp" && name != gone + ".5.tmp")
            writeFileBytes(temporary(name), "kept");
    ASSERT_TRUE(makeFolder(temporary(gone + ".4.tmp")));
    ASSERT_TRUE(makeSymbolicLink(save.inSynced("a.pro"), temporary(gone + ".5.tmp")));
    writeFileBytes(save.inSynced("b.pro." + gone + ".0.tmp"), "another file's");
    writeFileBytes(save.inUser("a.pro." + gone + ".0.tmp"), "beside the link, not the file");
    // A writer of another copy of the program, still at work: it holds the lock.
    const int held = ::open(temporary(gone + ".9.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    std::vector<std::wstring> removed;
    removeLeftoverTemporaries(utf8ToWide(save.inUser("a.pro")), removed);
    ::close(held);

    std::vector<std::wstring> expected; // named as the link leads there
    for (const std::string& name : removable)
        expected.push_back(utf8ToWide(save.inUser("../synced/a.pro." + name)));
    std::sort(removed.begin(), removed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const std::string& name : removable)
        EXPECT_EQ(whatIs(temporary(name)), "missing") << name;
    for (const std::string& name : keptNames)
        EXPECT_NE(whatIs(temporary(name)), "missing") << name;
    EXPECT_EQ(whatIs(temporary(gone + ".5.tmp")), "link to " + save.inSynced("a.pro"));
    EXPECT_EQ(whatIs(save.inSynced("a.pro")), "file saved");
    EXPECT_EQ(whatIs(save.inSynced("b.pro." + gone + ".0.tmp")), "file another file's");
    EXPECT_EQ(whatIs(save.inUser("a.pro." + gone + ".0.tmp")), "file beside the link, not the file");
}
