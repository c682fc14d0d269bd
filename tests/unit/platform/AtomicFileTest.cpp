// Saves through symbolic links: a player may link a user file into a synced or backed-up folder.
// The save must land in the file at the end of the links, and every link must stay a link; a
// target that cannot be written fails the save with the old target kept.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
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
        c.prepare(save);
        if (::testing::Test::HasFatalFailure())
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
        c.prepare(save);
        if (::testing::Test::HasFatalFailure())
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
