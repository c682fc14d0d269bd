/*
 * Exercises the platform layer's folder lookup, file operations, environment queries, command-line
 * store, process helpers and file-address builder against real files in temporary folders. Each
 * test sets shared process state (HOME, LANG, the umask, the current directory) through scope
 * objects, and UmaskScope puts the old mask back when it ends. Paths travel as wide strings. A
 * HOME in UTF-8 decodes to characters. Bytes that are not UTF-8 go through pathToWide and
 * wideToPath, so every file call reaches the same bytes on disk. folderMode reads back the
 * permissions of the folders these calls create.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "FileStream.h"
#include "OddFiles.h"
#include "Platform.h"
#include "TempFolder.h"
#include "WebBrowser.h"

namespace
{

// The permission bits of a folder, or -1 when it is not a folder.
int folderMode(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder reports the folder's mode; any stat
    // failure, a missing path included, gives -1 just as a non-folder does.
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return -1;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, so a plain rwxr-xr-x folder compares equal to 0755.
    return static_cast<int>(info.st_mode & 07777);
}

// A process umask for the length of a scope.
class UmaskScope
{
public:
    // umask installs the new mask and returns the previous one, which is kept so the destructor
    // can restore it; nested scopes unwind in reverse order.
    explicit UmaskScope(mode_t mask) : old(umask(mask)) {}
    ~UmaskScope() { umask(old); }

private:
    mode_t old;
};

} // namespace

TEST(Folders, PerUserFolderIsCreatedLevelByLevelBelowHome)
{
    TempFolder home;
    EnvironmentScope homeScope("HOME", home.path().c_str());
    // Fixing the umask at 022 makes the expected mode of every created level known; a different
    // process umask would change the 0755 checked below.
    UmaskScope mask(022);

    // The home data folder has no trailing slash while the user and save folders end in one, so
    // file names can be appended to them directly.
    EXPECT_EQ(getHomeDataFolder(), utf8ToWide(home.path() + "/.QZdata"));
    const std::string expected = home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/";
    EXPECT_EQ(getUserDataFolder(), utf8ToWide(expected));
    EXPECT_EQ(getSaveDataFolder(), utf8ToWide(expected));
    // Walks the path one component at a time so that a missing or wrongly permissioned
    // intermediate level is reported by name, not just the leaf.
    std::string level = home.path();
    for (const char* name : {"/.QZdata", "/Tessaly", "/BrenqWelkodemo", "/3.06"})
    {
        level += name;
        EXPECT_EQ(folderMode(level), 0755) << level;
    }
}

TEST(Folders, PerUserFolderComesBackWhenRemoved)
{
    TempFolder home;
    EnvironmentScope homeScope("HOME", home.path().c_str());
    getUserDataFolder();
    const std::string leaf = home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06";
    // rmdir succeeds only on an empty folder, so this also shows the first call left nothing
    // inside the leaf; the second call must then make the folder again.
    ASSERT_EQ(rmdir(leaf.c_str()), 0);
    getUserDataFolder();
    EXPECT_NE(folderMode(leaf), -1);
}

TEST(Folders, WithoutHomeTheFolderStartsAtTheCurrentDirectory)
{
    // An empty HOME is no HOME: taken as a folder it put everything in "/.QZdata" at the root.
    for (const char* value : {static_cast<const char*>(nullptr), ""})
    {
        // Both passes share the same expectations, so the trace labels which HOME state a failure
        // came from.
        SCOPED_TRACE(value ? "HOME empty" : "HOME unset");
        TempFolder work;
        DirectoryScope directory(work.path());
        EnvironmentScope homeScope("HOME", value);

        // Without a usable HOME the data folder is the relative ".", so the per-user tree lands in
        // whatever directory is current when it is used.
        EXPECT_EQ(getHomeDataFolder(), L".");
        EXPECT_EQ(getUserDataFolder(), L"./Tessaly/BrenqWelkodemo/3.06/");
        EXPECT_EQ(getSaveDataFolder(), L"./Tessaly/BrenqWelkodemo/3.06/");
        EXPECT_NE(folderMode(work.path() + "/Tessaly/BrenqWelkodemo/3.06"), -1);
        // No hidden ".QZdata" level is inserted in this case; the tree starts straight at the
        // current directory.
        EXPECT_EQ(folderMode(work.path() + "/.QZdata"), -1);
        // An unset and an empty HOME both give machine id 0, matching the Environment test further
        // down.
        EXPECT_EQ(getMachineId(), 0u);
    }
}

TEST(Folders, HomeIsDecodedFromUtf8)
{
    TempFolder base;
    // The two-byte sequence must come back as the single wide character checked below, not as two
    // characters.
    const std::string home = base.path() + "/h\xC3\xA9";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    EnvironmentScope homeScope("HOME", home.c_str());
    const std::wstring folder = getUserDataFolder();
    EXPECT_NE(folder.find(L"/h\u00e9/.QZdata/"), std::wstring::npos);
    EXPECT_NE(folderMode(home + "/.QZdata/Tessaly/BrenqWelkodemo/3.06"), -1);
}

TEST(Folders, AHomeThatIsNotUtf8KeepsItsBytesForEveryFileCall)
{
    // Decoded as text, the bytes FF FE became U+FFFD and every path named a folder that does not
    // exist, so no user file was ever written.
    TempFolder base;
    // mkdir takes raw bytes, so the folder really exists under a name that is not valid UTF-8.
    const std::string home = base.path() + "/x\xff\xfey";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    EnvironmentScope homeScope("HOME", home.c_str());
    const std::string folder = home + "/.QZdata/Tessaly/BrenqWelkodemo/3.06";
    const std::wstring user = getUserDataFolder();
    // wideToPath must return exactly the original bytes; every file call below depends on this
    // round trip.
    EXPECT_EQ(wideToPath(user), folder + "/");
    ASSERT_NE(folderMode(folder), -1);

    const std::wstring config = user + L"BrenqWelkodemo.cfg";
    // Each call takes its wide path from getUserDataFolder; reading back through the raw byte path
    // shows it reached the same folder on disk.
    ASSERT_TRUE(writeFileAtomically(config, "[Ixo]\n", 6));
    EXPECT_EQ(readFileBytes(folder + "/BrenqWelkodemo.cfg"), "[Ixo]\n");
    EXPECT_TRUE(doesFileExist(config));
    {
        FileStream written(user + L"crash.log", FileStream::MODE_WRITE);
        ASSERT_TRUE(written.isOpen());
        written.write("crash", 5);
    }
    FileStream read(user + L"crash.log", FileStream::MODE_READ);
    ASSERT_TRUE(read.isOpen());
    // size counts the five bytes written before the writer closed at the end of its block.
    EXPECT_EQ(read.size, 5);
    renameFile(config, user + L"BrenqWelkodemo.cfg.damaged");
    EXPECT_EQ(readFileBytes(folder + "/BrenqWelkodemo.cfg.damaged"), "[Ixo]\n");
    deleteFile(user + L"BrenqWelkodemo.cfg.damaged");
    EXPECT_FALSE(doesFileExist(user + L"BrenqWelkodemo.cfg.damaged"));

    TempFolder work;
    const std::string odd = work.path() + "/w\xe9";
    ASSERT_EQ(mkdir(odd.c_str(), 0755), 0);
    DirectoryScope directory(work.path());
    // Changing and reading the current directory must carry non-UTF-8 bytes both ways; the last
    // call moves back into work before the scopes end.
    setCurrentDirectory(pathToWide(odd));
    EXPECT_EQ(getCurrentDirectory(), pathToWide(odd));
    setCurrentDirectory(pathToWide(work.path()));
}

TEST(Folders, ApplicationFolderIsTheProgramsOwn)
{
    char path[PATH_MAX];
    // readlink does not add a terminating zero, so one byte is left spare and the returned length
    // builds the string; /proc/self/exe names the running test binary on Linux.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    ASSERT_GT(length, 0);
    std::string executable(path, static_cast<size_t>(length));
    // The executable folder is the target up to its last slash, without the slash; the application
    // folder is the same path with it.
    const std::string folder = executable.substr(0, executable.rfind('/'));
    EXPECT_EQ(getExecutableFolder(), utf8ToWide(folder));
    EXPECT_EQ(getApplicationFolder(), utf8ToWide(folder + "/"));
}

TEST(Files, CopyFileCopiesEveryBlock)
{
    TempFolder temp;
    std::string bytes;
    // 3000 bytes are two full 1024-byte blocks and a partial one of 952; i * 7 runs through every
    // byte value, so a misplaced block would not compare equal.
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>(i * 7);
    writeFileBytes(temp.file("source"), bytes);
    // The target starts with contents of its own, so the copy must replace them, not write into
    // them in place.
    writeFileBytes(temp.file("target"), "old contents that are longer than nothing");

    copyFile(utf8ToWide(temp.file("source")), utf8ToWide(temp.file("target")));
    EXPECT_EQ(readFileBytes(temp.file("target")), bytes);

    // Exactly one block and an empty file.
    writeFileBytes(temp.file("block"), bytes.substr(0, 1024));
    copyFile(utf8ToWide(temp.file("block")), utf8ToWide(temp.file("blockCopy")));
    EXPECT_EQ(readFileBytes(temp.file("blockCopy")), bytes.substr(0, 1024));
    writeFileBytes(temp.file("empty"), "");
    // Copying an empty source over the 3000-byte target must leave it empty.
    copyFile(utf8ToWide(temp.file("empty")), utf8ToWide(temp.file("target")));
    EXPECT_EQ(readFileBytes(temp.file("target")), "");
}

TEST(Files, CopyFromMissingSourceStillTruncatesTheTarget)
{
    TempFolder temp;
    writeFileBytes(temp.file("target"), "stale");
    // A missing source still leaves the target in place as an empty file rather than removing it
    // or keeping the old bytes.
    copyFile(utf8ToWide(temp.file("missing")), utf8ToWide(temp.file("target")));
    EXPECT_TRUE(doesFileExist(utf8ToWide(temp.file("target"))));
    EXPECT_EQ(readFileBytes(temp.file("target")), "");
}

TEST(Files, DamagedFilesAreKeptAsideUnderTheFirstFreeName)
{
    // Whatever stands in the file's place goes aside, a folder or a FIFO as well as a file, and
    // an older copy of any kind is never replaced.
    TempFolder temp;
    const std::wstring folder = utf8ToWide(temp.path());
    const std::string config = temp.file("BrenqWelkodemo.cfg");
    std::wstring kept;
    // A folder now stands where the config file belongs; keepDamagedFile returns 0 on success and
    // writes the new name, relative to the folder, into kept.
    ASSERT_TRUE(makeFolder(config));
    EXPECT_EQ(keepDamagedFile(folder, L"BrenqWelkodemo.cfg", kept), 0);
    EXPECT_EQ(kept, L"BrenqWelkodemo.cfg.damaged");
    EXPECT_EQ(folderMode(config + ".damaged"), 0755);
    ASSERT_TRUE(makeFifo(config));
    // The folder argument works with or without a trailing slash; ".damaged" is taken, so the next
    // free name is ".damaged.2", then ".damaged.3".
    EXPECT_EQ(keepDamagedFile(folder + L"/", L"BrenqWelkodemo.cfg", kept), 0) << "a folder with its slash";
    EXPECT_EQ(kept, L"BrenqWelkodemo.cfg.damaged.2");
    writeFileBytes(config, "third");
    EXPECT_EQ(keepDamagedFile(folder, L"BrenqWelkodemo.cfg", kept), 0);
    EXPECT_EQ(kept, L"BrenqWelkodemo.cfg.damaged.3");
    EXPECT_EQ(readFileBytes(config + ".damaged.3"), "third");
    struct stat info;
    // lstat does not follow links, so -1 here means nothing at all stands under the name any more.
    EXPECT_EQ(lstat(config.c_str(), &info), -1) << "the name is free for a fresh file";
    EXPECT_EQ(lstat((config + ".damaged.2").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // A missing file returns its errno, ENOENT, yet kept still names the first free candidate.
    EXPECT_EQ(keepDamagedFile(folder, L"missing", kept), ENOENT);
    EXPECT_EQ(kept, L"missing.damaged");
}

TEST(Files, ADamagedFileLinkedElsewhereIsKeptAsideAtTheEndOfItsLinks)
{
    // The player's link stays, so that the next save makes a fresh file through it; a link that
    // leads to anything but a file goes aside itself.
    TempFolder temp;
    const std::wstring folder = utf8ToWide(temp.path());
    ASSERT_TRUE(makeFolder(temp.file("synced")));
    const std::string target = temp.file("synced/BrenqWelkodemo.pro");
    writeFileBytes(target, "damaged");
    writeFileBytes(target + ".damaged", "older");
    // Two links form a chain: the profile name points to "step", which points into "synced", and
    // the whole chain is followed to the real file.
    ASSERT_TRUE(makeSymbolicLink("synced/BrenqWelkodemo.pro", temp.file("step")));
    ASSERT_TRUE(makeSymbolicLink("step", temp.file("BrenqWelkodemo.pro")));
    std::wstring kept;
    EXPECT_EQ(keepDamagedFile(folder, L"BrenqWelkodemo.pro", kept), 0);
    // Here kept is the full path beside the final target, not a name relative to folder as in the
    // plain case; ".damaged" already exists there, so ".damaged.2" is used.
    EXPECT_EQ(kept, utf8ToWide(target + ".damaged.2")) << "beside the target, under its first free name";
    EXPECT_EQ(readFileBytes(target + ".damaged.2"), "damaged");
    EXPECT_EQ(readFileBytes(target + ".damaged"), "older");
    struct stat info;
    EXPECT_EQ(lstat(target.c_str(), &info), -1) << "the target's name is free for a fresh file";
    ASSERT_EQ(lstat(temp.file("BrenqWelkodemo.pro").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays";

    // A save through the kept link makes the fresh file at its end.
    ASSERT_TRUE(writeFileAtomically(utf8ToWide(temp.file("BrenqWelkodemo.pro")), "fresh", 5));
    // The atomic write goes through both links and makes a new file at the chain's end.
    EXPECT_EQ(readFileBytes(target), "fresh");

    ASSERT_TRUE(makeFolder(temp.file("a-folder")));
    ASSERT_TRUE(makeSymbolicLink("a-folder", temp.file("BrenqWelkodemo.hst")));
    EXPECT_EQ(keepDamagedFile(folder, L"BrenqWelkodemo.hst", kept), 0);
    // A chain ending at a folder has the link itself renamed, and the folder it led to is
    // untouched.
    EXPECT_EQ(kept, L"BrenqWelkodemo.hst.damaged") << "a link to a folder goes aside itself";
    ASSERT_EQ(lstat(temp.file("BrenqWelkodemo.hst.damaged").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_NE(folderMode(temp.file("a-folder")), -1) << "the folder it leads to is left alone";
}

TEST(Files, ExistDeleteRenameAndFolders)
{
    TempFolder temp;
    // The non-ASCII character in the name makes every call below go through its UTF-8 conversion.
    const std::wstring file = utf8ToWide(temp.file("f\u00e9.txt"));
    EXPECT_FALSE(doesFileExist(file));
    writeFileBytes(wideToUtf8(file), "x");
    EXPECT_TRUE(doesFileExist(file));

    const std::wstring renamed = utf8ToWide(temp.file("g.txt"));
    renameFile(file, renamed);
    EXPECT_FALSE(doesFileExist(file));
    EXPECT_TRUE(doesFileExist(renamed));
    deleteFile(renamed);
    EXPECT_FALSE(doesFileExist(renamed));
    deleteFile(renamed); // a second removal is silently ignored

    const std::wstring folder = utf8ToWide(temp.file("sub"));
    {
        // The umask covers only the creation, so 0755 below is createDirectory's mode under umask
        // 022.
        UmaskScope mask(022);
        createDirectory(folder);
    }
    EXPECT_EQ(folderMode(wideToUtf8(folder)), 0755);
    createDirectory(folder); // already there: ignored

    {
        DirectoryScope keep(temp.path());
        setCurrentDirectory(folder);
        char current[PATH_MAX];
        // The real working directory from getcwd must match getCurrentDirectory exactly.
        ASSERT_NE(getcwd(current, sizeof(current)), nullptr);
        EXPECT_EQ(getCurrentDirectory(), utf8ToWide(current));
        EXPECT_NE(getCurrentDirectory().find(L"/sub"), std::wstring::npos);
        // A failed change is ignored and leaves the current directory where it was.
        setCurrentDirectory(L"/no/such/folder/here");
        EXPECT_NE(getCurrentDirectory().find(L"/sub"), std::wstring::npos);
    }
}

TEST(Environment, SystemLanguageIsTheStartOfLang)
{
    // getSystemLanguage keeps the text of LANG before the first underscore, or the whole value
    // when there is none; an empty or unset LANG gives an empty string.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"de_DE.UTF-8", L"de"},
        {"C", L"C"},
        {"", L""},
        {"fr", L"fr"},
    };
    for (const auto& c : cases)
    {
        EnvironmentScope lang("LANG", c.first);
        EXPECT_EQ(getSystemLanguage(), c.second) << c.first;
    }
    EnvironmentScope unset("LANG", nullptr);
    EXPECT_EQ(getSystemLanguage(), L"");
}

TEST(Environment, BuildDescriptionStatesThisBuildsWordSize)
{
    // The description ends with this build's pointer width and a single trailing space.
    const std::wstring wordSize = sizeof(void*) == 8 ? L"64bit" : L"32bit";
    EXPECT_EQ(getBuildDescription(), L"BrenqWelkodemo v3.06.c " + wordSize + L" ");
    EXPECT_EQ(getPlatformName(), L"LINUX");
    EXPECT_EQ(getBuildVariant(), L"");
    // These are the same two parts that form the application and version levels of the per-user
    // folder tests above.
    EXPECT_EQ(std::wstring(BUILD_ID), L"BrenqWelkodemo");
    EXPECT_EQ(std::wstring(BUILD_VERSION), L"3.06");
}

TEST(Environment, MachineIdDependsOnHome)
{
    {
        EnvironmentScope unset("HOME", nullptr);
        EXPECT_EQ(getMachineId(), 0u);
    }
    // Only stability for one HOME and a difference between two HOME values are checked, never a
    // fixed number.
    uint32_t first, second;
    {
        EnvironmentScope home("HOME", "/home/one");
        first = getMachineId();
        EXPECT_EQ(getMachineId(), first);
    }
    {
        EnvironmentScope home("HOME", "/home/two");
        second = getMachineId();
    }
    EXPECT_NE(first, second);
}

TEST(CommandLine, ArgumentsAreStoredDecodedAndInOrder)
{
    // The arrays are writable as in a real argv, the list ends with a null pointer, and the count
    // of 4 includes the program.
    char program[] = "/usr/games/BrenqWelkodemo";
    char first[] = "-x";
    char second[] = "caf\xC3\xA9";
    char third[] = "-x";
    char* argv[] = {program, first, second, third, nullptr};
    storeCommandLine(4, argv);

    // The program name is the last component of argv[0]; the stored arguments leave it out, keep
    // duplicates in order and are decoded from UTF-8.
    EXPECT_EQ(getProgramName(), L"BrenqWelkodemo");
    EXPECT_EQ(getCommandLineArguments(), (std::vector<std::wstring>{L"-x", L"caf\u00e9", L"-x"}));
    EXPECT_TRUE(hasArgument(L"caf\u00e9"));
    EXPECT_FALSE(hasArgument(L"caf"));
    // The value after the first match.
    EXPECT_EQ(getArgumentValue(L"-x"), L"caf\u00e9");
    // The match is the last argument: no value.
    EXPECT_EQ(getArgumentValue(L"caf\u00e9"), L"-x");
    // clearCommandLine empties the stored list, so the next add starts a new one; a match with
    // nothing after it and no match at all both give an empty value.
    clearCommandLine();
    addCommandLineArgument(L"only");
    EXPECT_EQ(getArgumentValue(L"only"), L"");
    EXPECT_EQ(getArgumentValue(L"absent"), L"");
    clearCommandLine();
    EXPECT_TRUE(getCommandLineArguments().empty());
}

TEST(Process, PrintErrorWritesUtf8ToStandardOutput)
{
    testing::internal::CaptureStdout();
    // The output goes to standard output with a fixed prefix and a newline, and "%" passes through
    // as text rather than as a format directive.
    printError(L"Assertion failed. \u00e9 100%");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** ERROR *** Assertion failed. \xC3\xA9 100%\n");
}

TEST(Process, ExitProcessEndsWithStatus255)
{
    // EXPECT_EXIT runs exitProcess in a child process, so the test binary survives; the empty
    // pattern accepts any error output.
    EXPECT_EXIT(exitProcess(), testing::ExitedWithCode(255), "");
}

TEST(Process, AbsoluteTimeCountsWholeMillisecondsForward)
{
    // getAbsoluteTime gives seconds as a double that never goes backwards between calls.
    double previous = getAbsoluteTime();
    for (int i = 0; i < 1000; ++i)
    {
        const double now = getAbsoluteTime();
        EXPECT_GE(now, previous);
        const double milliseconds = now * 1000.0;
        // Rounding the millisecond count must move it by less than 1e-3: 12.345 s gives 12345.0 ms
        // and passes, while 12.3456 s would fail.
        EXPECT_NEAR(milliseconds, static_cast<double>(static_cast<long long>(milliseconds + 0.5)), 1e-3);
        previous = now;
    }
    // After a two-second sleep the time has strictly advanced, so it is not stuck at one value.
    sleep(2);
    EXPECT_GT(getAbsoluteTime(), previous);
}

TEST(Browser, FileAddressesKeepEveryByteOfThePath)
{
    const struct
    {
        std::wstring path;
        std::wstring address;
    } cases[] = {
        {L"/opt/game/readme.htm", L"file:///opt/game/readme.htm"},
        {L"/home/ada/my game/readme.htm", L"file:///home/ada/my%20game/readme.htm"},
        {L"/a#b/100%/x~y_z-1.htm", L"file:///a%23b/100%25/x~y_z-1.htm"},
        {L"/sp\u00e9l/r.htm", L"file:///sp%C3%A9l/r.htm"},
        {pathToWide("/x\xff\xfey/r.htm"), L"file:///x%FF%FEy/r.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileAddress(c.path), c.address);
}
