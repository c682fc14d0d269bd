// Saves through symbolic links: a player may link a user file into a synced or backed-up folder.
// The save must land in the file at the end of the links, and every link must stay a link; a
// target that cannot be written fails the save with the old target kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileStream.h"
#include "OddFiles.h"
#include "SyscallStops.h"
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
        EXPECT_EQ(unread.keptAside, c.kept.empty()
                                        ? std::vector<std::wstring>()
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
// themselves last put there, as they left it. One that takes its place later (a sync client's
// rename, a backup copied over it, a drive mounted over the folder) is kept aside like the first
// newcomer, however many saves came before; a hard link made to the program's own file leaves it
// the program's own.
TEST(AtomicFile, OnlyTheFileTheProgramLastPutThereIsReplaced)
{
    LinkedSave save;
    ASSERT_TRUE(makeSymbolicLink("../synced/a.pro", save.inUser("a.pro")));
    const std::wstring path = utf8ToWide(save.inUser("a.pro"));
    const std::string there = save.inSynced("a.pro");
    // What another hand does to the file at the name between two saves, with the bytes theirs.
    enum class Meddling
    {
        NONE,
        RENAMED_OVER,        // a sync client renames its file over it
        WRITTEN_IN_PLACE,    // cp writes into the same file
        COPIED_WITH_TIME,    // cp -p: bytes of the same length, and the backup's own older time
        REMADE_ON_ITS_INODE, // removed and made anew, on the inode number it freed
        HARD_LINKED,         // an hourly backup links it; nothing it holds changes
    };
    struct Step
    {
        const char* what;
        Meddling meddling;
        const char* theirs;
        std::string saved;
        const char* kept; // the unread name the file there went to, or null
    };
    const Step steps[] = {
        {"the first save", Meddling::NONE, nullptr, "first", nullptr},
        {"the program's own file is replaced", Meddling::NONE, nullptr, "second", nullptr},
        {"the player's file renamed over the program's", Meddling::RENAMED_OVER, "theirs", "third",
         "a.pro.unread"},
        {"a copy of the program's own bytes made by another hand", Meddling::RENAMED_OVER, "third", "fourth",
         "a.pro.unread.2"},
        {"a backup written into the program's file", Meddling::WRITTEN_IN_PLACE, "a backup", "fifth",
         "a.pro.unread.3"},
        {"a backup of the same length written into it with its own time", Meddling::COPIED_WITH_TIME, "FIFTH",
         "sixth", "a.pro.unread.4"},
        {"a file made anew where the program's was removed, on the same inode", Meddling::REMADE_ON_ITS_INODE,
         "made anew", "seventh", "a.pro.unread.5"},
        {"a hard link made to the program's file", Meddling::HARD_LINKED, nullptr, "eighth", nullptr},
    };
    UnreadFile unread;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        struct stat before;
        ASSERT_TRUE(step.meddling == Meddling::NONE || lstat(there.c_str(), &before) == 0);
        switch (step.meddling)
        {
        case Meddling::NONE:
            break;
        case Meddling::RENAMED_OVER:
            writeFileBytes(save.inSynced("incoming"), step.theirs);
            ASSERT_EQ(::rename(save.inSynced("incoming").c_str(), there.c_str()), 0);
            break;
        case Meddling::WRITTEN_IN_PLACE:
        case Meddling::COPIED_WITH_TIME:
        {
            writeFileBytes(there, step.theirs);
            struct stat after;
            ASSERT_EQ(lstat(there.c_str(), &after), 0);
            ASSERT_EQ(after.st_ino, before.st_ino) << "written in place";
            if (step.meddling == Meddling::WRITTEN_IN_PLACE)
                break;
            ASSERT_EQ(after.st_size, before.st_size);
            const struct timespec hourAgo[2] = {{before.st_mtim.tv_sec - 3600, before.st_mtim.tv_nsec},
                                                {before.st_mtim.tv_sec - 3600, before.st_mtim.tv_nsec}};
            ASSERT_EQ(utimensat(AT_FDCWD, there.c_str(), hourAgo, 0), 0);
            break;
        }
        case Meddling::REMADE_ON_ITS_INODE:
        {
            ASSERT_EQ(::unlink(there.c_str()), 0);
            writeFileBytes(there, step.theirs);
            // A file system often hands the freed number out again; here the identity the program
            // keeps says so, whatever number the new file got.
            struct stat after;
            ASSERT_EQ(lstat(there.c_str(), &after), 0);
            unread.placed.device = static_cast<uint64_t>(after.st_dev);
            unread.placed.inode = static_cast<uint64_t>(after.st_ino);
            break;
        }
        case Meddling::HARD_LINKED:
            ASSERT_EQ(::link(there.c_str(), save.inSynced("a.pro.hourly").c_str()), 0);
            break;
        }
        std::wstring error;
        ASSERT_TRUE(writeFileAtomically(path, step.saved.data(), step.saved.size(), &error, &unread))
            << wideToUtf8(error);
        EXPECT_EQ(whatIs(there), "file " + step.saved);
        EXPECT_EQ(whatIs(save.inUser("a.pro")), "link to ../synced/a.pro");
        if (!step.kept)
        {
            EXPECT_TRUE(unread.keptAside.empty());
            continue;
        }
        // Named as the link leads there.
        EXPECT_EQ(unread.keptAside,
                  std::vector<std::wstring>{utf8ToWide(save.inUser("../synced/") + step.kept)});
        EXPECT_EQ(whatIs(save.inSynced(step.kept)), std::string("file ") + step.theirs);
    }
    EXPECT_EQ(whatIs(save.inSynced("a.pro.hourly")), "file seventh") << "the backup keeps what it linked";
    EXPECT_EQ(whatIs(save.inSynced("a.pro.unread.6")), "missing");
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

namespace atomicfile
{
// Every save below that keeps a found file aside goes through here: a save of a file the program
// has never read. Unless unread names a file the program placed there before, whatever is at the
// name is the player's and must survive the save.
// kept, when given, receives the names (without their folder) that the save said it kept files under.
bool saveKeepingAside(const std::wstring& path, const std::string& bytes, std::wstring& error,
                      std::vector<std::string>* kept = nullptr, UnreadFile unread = UnreadFile())
{
    const bool bSaved = writeFileAtomically(path, bytes.data(), bytes.size(), &error, &unread);
    for (const std::wstring& name : unread.keptAside)
        if (kept)
            kept->push_back(wideToUtf8(name.substr(name.rfind(L'/') + 1)));
    return bSaved;
}

// A save's answer as the traced child sends it back.
std::string savedOrWhy(bool bSaved, const std::wstring& error)
{
    return bSaved ? "saved" : "failed: " + wideToUtf8(error);
}

// Steps past which a save is taken to loop; one makes a few dozen system calls, more in a sanitizer build.
const int MOST_SAVE_STEPS = 400;

// The names in folder whose file holds exactly bytes.
std::vector<std::string> namesHolding(const std::string& folder, const std::string& bytes)
{
    std::vector<std::string> names;
    for (const std::string& name : folderNames(folder))
        if (whatIs(folder + "/" + name) == "file " + bytes)
            names.push_back(name);
    return names;
}

// Every name in folder and what it holds, for messages.
std::string listing(const std::string& folder)
{
    std::string text;
    for (const std::string& name : folderNames(folder))
        text += "\n  " + name + ": " + whatIs(folder + "/" + name);
    return text;
}

// What is wrong after a keep-aside save of name over the file found there (found) stopped or ended:
// the name must hold a whole file, the one found or the save's, and when the file found was the
// player's (not the program's own earlier save, which the new one replaces), its bytes must lie at
// the name or at an ".unread" name, which the next start leaves alone. Empty when all holds.
std::string keptWhole(const std::string& folder, const std::string& name, const std::string& found,
                      const std::string& ours, bool bPlayers = true)
{
    std::string wrong;
    const std::string there = whatIs(folder + "/" + name);
    if (there != "file " + found && there != "file " + ours)
        wrong += "the name holds " + there + ". ";
    bool bKept = !bPlayers;
    for (const std::string& holder : namesHolding(folder, found))
        bKept = bKept || holder == name || holder.compare(0, name.size() + 7, name + ".unread") == 0;
    if (!bKept)
        wrong += "the player's file is at no name that stays. ";
    return wrong.empty() ? wrong : wrong + "The folder:" + listing(folder);
}

// Plays the scenario once for every step of a save, for each case (whose what names it); a save
// makes more than a few steps, or the tracing failed.
// scenario(const Case&, int step) returns the step's TracedRun.
template <typename Case, size_t N, typename Scenario>
void playEveryStep(const Case (&cases)[N], const Scenario& scenario)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string trouble;
        const int steps = forEachSyscallStep(
            MOST_SAVE_STEPS, [&](int step) { return scenario(c, step); }, trouble);
        EXPECT_GT(steps, 5) << trouble;
    }
}

// Whether the folder's file system can swap two names at once and link a file, which a save needs
// to hold a whole file at the name throughout; why not otherwise.
bool swapsAndLinks(const std::string& folder, std::string& why)
{
    const std::string one = folder + "/swap.1";
    const std::string two = folder + "/swap.2";
    writeFileBytes(one, "1");
    writeFileBytes(two, "2");
    bool bCan = renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, two.c_str(), RENAME_EXCHANGE) == 0;
    if (!bCan)
        why = std::string("RENAME_EXCHANGE: ") + std::strerror(errno);
    else if (::link(one.c_str(), (one + ".linked").c_str()) != 0)
    {
        bCan = false;
        why = std::string("link: ") + std::strerror(errno);
    }
    for (const std::string& path : {one, two, one + ".linked"})
        ::unlink(path.c_str());
    return bCan;
}

// Whether the stop is a rename of a save's temporary that replaces whatever is at the name: a plain
// rename, or renameat2 without flags.
bool renamesTemporaryOver(const SyscallStop& stop)
{
    const std::string from = stop.renamedFrom();
    const bool bTemporary = from.size() > 4 && from.compare(from.size() - 4, 4, ".tmp") == 0;
    return bTemporary && (stop.number != SYS_renameat2 || stop.args[4] == 0);
}

// Whether the stop is a hard link made to an ".unread" name: a file found kept aside by a link.
bool linksAside(const SyscallStop& stop)
{
    std::string to;
#ifdef SYS_link
    if (stop.number == SYS_link)
        to = stop.text(stop.args[1]);
#endif
    if (stop.number == SYS_linkat)
        to = stop.text(stop.args[3]);
    return to.find(".unread") != std::string::npos;
}

// Makes this thread, and the threads it starts, meet a file system that takes none of renameat2's
// flags (RENAME_NOREPLACE, RENAME_EXCHANGE): the call answers EINVAL, as on some FUSE mounts and
// NFS. A seccomp filter, which any user may install once the process gives up gaining privileges.
// Empty, or why it could not be done.
std::string refuseRenameFlags()
{
#if defined(__x86_64__)
    const uint32_t ARCH = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const uint32_t ARCH = AUDIT_ARCH_AARCH64;
#elif defined(__i386__)
    const uint32_t ARCH = AUDIT_ARCH_I386;
#else
    return "no filter is written for this machine";
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const uint32_t FLAGS = offsetof(seccomp_data, args[4]); // the flags are the low half
#else
    const uint32_t FLAGS = offsetof(seccomp_data, args[4]) + 4;
#endif
    // clang-format off
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ARCH, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, FLAGS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
    };
    // clang-format on
    sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return std::string("PR_SET_NO_NEW_PRIVS: ") + std::strerror(errno);
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return std::string("PR_SET_SECCOMP: ") + std::strerror(errno);
    // The filter must answer for real, or the save would not take the path under test.
    if (renameat2(AT_FDCWD, "/nonexistent/a", AT_FDCWD, "/nonexistent/b", RENAME_NOREPLACE) == 0 ||
        errno != EINVAL)
        return std::string("renameat2 with a flag still answers ") + std::strerror(errno);
    return std::string();
}
} // namespace atomicfile

// A kill at any moment of a save of a file the program never read: at every step the name holds a
// whole file, the one found or the new one, and the bytes found lie at the name or, when they were
// the player's, at an ".unread" name. Then the next start's clean-up runs, and the same holds with
// no temporary left. So it is where the file system swaps two names at once, and where it does not
// (a FUSE mount, NFS) but links files; the program's own earlier file is replaced in one step.
TEST(AtomicFile, AKeepAsideSaveKilledAtAnyStepLeavesAWholeFileAtTheNameAndThePlayersFileKept)
{
    {
        TempFolder probe;
        std::string why;
        if (!swapsAndLinks(probe.path(), why))
            GTEST_SKIP() << "the temporary folder's file system cannot: " << why;
    }
    const std::string ours = "new: the game's save";
    struct Case
    {
        const char* what;
        bool bLinked;        // user/a.pro is a link to synced/a.pro
        bool bNoRenameFlags; // the file system takes none of renameat2's flags: no exchange
        bool bOwn;           // the file at the name is the program's own earlier save of this run
    };
    const Case cases[] = {
        {"the player's file at the name", false, false, false},
        {"the player's file through a link into another folder", true, false, false},
        {"the player's file, without the exchange", false, true, false},
        {"the player's file through a link, without the exchange", true, true, false},
        {"the program's own file", false, false, true},
        {"the program's own file, without the exchange", false, true, true},
        {"the program's own file through a link, without the exchange", true, true, true},
    };
    playEveryStep(cases,
                  [&](const Case& c, int step)
                  {
                      SCOPED_TRACE("killed at step " + std::to_string(step));
                      LinkedSave save;
                      const std::string path = save.inUser("a.pro");
                      const std::string folder = c.bLinked ? save.synced() : save.user();
                      if (c.bLinked)
                      {
                          EXPECT_TRUE(makeSymbolicLink("../synced/a.pro", path));
                      }
                      // The file found: the player's, as an earlier run of the program saved it, or
                      // this run's own earlier save.
                      const std::string found =
                          c.bOwn ? "old: the game's earlier save" : "theirs: the player's own progress";
                      UnreadFile unread;
                      EXPECT_TRUE(writeFileAtomically(utf8ToWide(path), found.data(), found.size(), nullptr,
                                                      c.bOwn ? &unread : nullptr));
                      const TracedRun run = runWithSyscallStops(
                          {c.bNoRenameFlags ? refuseRenameFlags : std::function<std::string()>(),
                           [&]
                           {
                               std::wstring error;
                               return savedOrWhy(
                                   saveKeepingAside(utf8ToWide(path), ours, error, nullptr, unread), error);
                           },
                           nullptr},
                          [&](const SyscallStop& stop)
                          { return stop.index == step ? AfterStop::Kill : AfterStop::Go; });
                      SCOPED_TRACE(run.describe());
                      if (!run.bKilled)
                      {
                          EXPECT_EQ(run.answer, "saved");
                          EXPECT_EQ(whatIs(folder + "/a.pro"), "file " + ours);
                          EXPECT_EQ(whatIs(folder + "/a.pro.unread"), c.bOwn ? "missing" : "file " + found);
                      }
                      EXPECT_EQ(keptWhole(folder, "a.pro", found, ours, !c.bOwn), "")
                          << "right after the save";
                      std::vector<std::wstring> removed;
                      removeLeftoverTemporaries(utf8ToWide(path), removed);
                      EXPECT_EQ(keptWhole(folder, "a.pro", found, ours, !c.bOwn), "")
                          << "after the next start's clean-up";
                      EXPECT_EQ(countTemporaries(save.user()), 0);
                      EXPECT_EQ(countTemporaries(save.synced()), 0);
                      if (c.bLinked)
                      {
                          EXPECT_EQ(whatIs(path), "link to ../synced/a.pro");
                      }
                      return run;
                  });
}

// A sync client that destroys nothing (what is at the name goes aside under its own name first)
// puts a newcomer in place at one step of a keep-aside save, step after step. Whether the save
// then succeeds or gives up, every file that was ever in the folder is still there, whole: the
// player's, the newcomer, and the save's own when it succeeded. On a file system without
// renameat2's flags the save falls back on links; no move of its own may unlink a shared name. There
// the new file is renamed over the name once the file found is linked aside, and a newcomer put in
// place between the link and that rename is replaced, as by any save of a file the program read:
// that one newcomer alone may be gone, and the name must then hold the new file.
TEST(AtomicFile, NoFilePutInPlaceAtAnyStepOfAKeepAsideSaveIsLost)
{
    const std::string theirs = "theirs: the player's own progress";
    const std::string ours = "new: the game's save";
    struct Case
    {
        const char* what;
        bool bNoRenameFlags;
    };
    const Case cases[] = {{"a file system that refuses renameat2's flags", true},
                          {"a file system that takes them", false}};
    playEveryStep(cases,
                  [&](const Case& c, int step)
                  {
                      SCOPED_TRACE("a newcomer put in place at step " + std::to_string(step));
                      LinkedSave save;
                      const std::string path = save.inUser("a.pro");
                      EXPECT_TRUE(writeFileAtomically(utf8ToWide(path), theirs.data(), theirs.size()));
                      const std::string newcomer = "newcomer " + std::to_string(step);
                      writeFileBytes(save.inUser("incoming"), newcomer);
                      std::string actedBefore = "nothing: the save made fewer steps";
                      bool bLinkedAside = false; // before the step
                      bool bRenamedOver = false; // before the step
                      bool bReplacedAsAnySave = false;
                      const TracedRun run = runWithSyscallStops(
                          {c.bNoRenameFlags ? refuseRenameFlags : std::function<std::string()>(),
                           [&]
                           {
                               std::wstring error;
                               std::vector<std::string> kept;
                               const bool bSaved = saveKeepingAside(utf8ToWide(path), ours, error, &kept);
                               std::string answer = savedOrWhy(bSaved, error) + "; kept:";
                               for (const std::string& name : kept)
                                   answer += " " + name;
                               return answer;
                           },
                           nullptr},
                          [&](const SyscallStop& stop)
                          {
                              if (stop.index == step)
                              {
                                  actedBefore = TracedRun::syscallName(stop.number);
                                  bReplacedAsAnySave = c.bNoRenameFlags && bLinkedAside && !bRenamedOver;
                                  struct stat there;
                                  if (lstat(path.c_str(), &there) == 0)
                                  {
                                      EXPECT_EQ(
                                          std::rename(path.c_str(), save.inUser("client-aside").c_str()), 0);
                                  }
                                  EXPECT_EQ(std::rename(save.inUser("incoming").c_str(), path.c_str()), 0);
                              }
                              bLinkedAside = bLinkedAside || linksAside(stop);
                              bRenamedOver = bRenamedOver || renamesTemporaryOver(stop);
                              return AfterStop::Go;
                          });
                      SCOPED_TRACE(run.describe());
                      EXPECT_TRUE(run.bFinished) << "the save returned";
                      std::vector<std::string> placed = {theirs};
                      if (run.answer.compare(0, 6, "saved;") == 0)
                          placed.push_back(ours);
                      if (bReplacedAsAnySave)
                      {
                          EXPECT_EQ(whatIs(path), "file " + ours);
                      }
                      else
                          placed.push_back(newcomer);
                      // Every file the save kept aside is told, and only those.
                      std::string unread = "; kept:";
                      for (const std::string& name : folderNames(save.user()))
                          if (name.compare(0, 12, "a.pro.unread") == 0)
                              unread += " " + name;
                      EXPECT_EQ(run.answer.substr(run.answer.find("; kept:")), unread);
                      for (const std::string& bytes : placed)
                          EXPECT_FALSE(namesHolding(save.user(), bytes).empty())
                              << "\"" << bytes << "\" is lost; the newcomer came before " << actedBefore
                              << ". The folder:" << listing(save.user());
                      EXPECT_EQ(countTemporaries(save.user()), 0);
                      return run;
                  });
}

// Another copy of the program (in another PID namespace, where the writer's id names no process)
// clears leftover temporaries just as a save puts its temporary in place. The writer's lock is all
// that tells it the temporary is alive, so the lock must last until the rename has happened. The
// save runs on a traced thread, stopped at each rename of its temporary; the clean-up runs on
// another thread of the same process, whose own id counts as gone, as the other copy sees it.
TEST(AtomicFile, ATemporaryIsNotTakenForALeftoverWhileItIsPutInPlace)
{
    struct Case
    {
        const char* what;
        bool bKeepAside;
    };
    const Case cases[] = {{"a save", false}, {"a save keeping the found file aside", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LinkedSave save;
        const std::string path = save.inUser("a.pro");
        writeFileBytes(path, "old");
        std::vector<std::string> renamed;
        std::string removed;
        const TracedRun run = runWithSyscallStops(
            {nullptr,
             [&]
             {
                 std::wstring error;
                 const bool bSaved = c.bKeepAside ? saveKeepingAside(utf8ToWide(path), "new", error)
                                                  : writeFileAtomically(utf8ToWide(path), "new", 3, &error);
                 return savedOrWhy(bSaved, error);
             },
             [&]
             {
                 std::vector<std::wstring> gone;
                 removeLeftoverTemporaries(utf8ToWide(path), gone);
                 std::string text;
                 for (const std::wstring& one : gone)
                     text += wideToUtf8(one) + " ";
                 return text;
             }},
            [&](const SyscallStop& stop)
            {
                const std::string from = stop.renamedFrom();
                if (from.size() > 4 && from.compare(from.size() - 4, 4, ".tmp") == 0)
                {
                    renamed.push_back(from);
                    removed += stop.askHelper();
                }
                return AfterStop::Go;
            });
        ASSERT_EQ(run.trouble, "");
        EXPECT_FALSE(renamed.empty()) << "the save never renamed a temporary";
        EXPECT_EQ(removed, "") << "removed as a leftover";
        EXPECT_EQ(run.answer, "saved");
        EXPECT_EQ(whatIs(path), "file new");
        EXPECT_EQ(countTemporaries(save.user()), 0);
        if (c.bKeepAside)
        {
            EXPECT_EQ(namesHolding(save.user(), "old"), std::vector<std::string>{"a.pro.unread"});
        }
    }
}
