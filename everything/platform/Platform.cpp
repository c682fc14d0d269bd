#include "Platform.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"

const wchar_t* const BUILD_ID = L"BrenqWelkodemo";
const wchar_t* const BUILD_VERSION = L"3.06";
const wchar_t* const BUILD_PATCH = L"c";
const wchar_t* const WEB_SERVER_HOST = L"www.tessaly.example";

namespace
{

// The command line as main stored it.
std::wstring programName;
std::vector<std::wstring> commandLineArguments;

// HOME as a path (pathToWide: its bytes kept even when they are not UTF-8); false when it is
// unset or empty. An empty HOME names no folder: taken as it is, it would put the user's files
// in "/.QZdata" at the root of the file system.
bool readHome(std::wstring& home)
{
    const char* value = std::getenv("HOME");
    if (!value || !*value)
        return false;
    home = pathToWide(value);
    return true;
}

} // namespace

std::wstring getHomeDataFolder()
{
    std::wstring folder;
    if (!readHome(folder))
        return L".";
    folder += L"/.QZdata";
    createDirectory(folder);
    return folder;
}

std::wstring getUserDataFolder()
{
    // Every level below HOME is created on each call, so a folder removed while the program
    // runs comes back at the next write.
    std::wstring folder = getHomeDataFolder();
    for (const wchar_t* level : {L"/Tessaly", L"/BrenqWelkodemo", L"/3.06"})
    {
        folder += level;
        createDirectory(folder);
    }
    return folder + L"/";
}

std::wstring getSaveDataFolder()
{
    return getUserDataFolder();
}

std::wstring getExecutableFolder()
{
    char path[1024];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return L"./";
    const std::wstring executable = pathToWide(std::string(path, static_cast<size_t>(length)));
    const size_t slash = executable.rfind(L'/');
    if (slash == std::wstring::npos)
        return L"./";
    return executable.substr(0, slash);
}

std::wstring getApplicationFolder()
{
    return getExecutableFolder() + L"/";
}

bool doesFileExist(const std::wstring& path)
{
    FileStream stream(path, FileStream::MODE_READ);
    return stream.isOpen();
}

void deleteFile(const std::wstring& path)
{
    std::remove(wideToPath(path).c_str());
}

void renameFile(const std::wstring& oldPath, const std::wstring& newPath)
{
    std::rename(wideToPath(oldPath).c_str(), wideToPath(newPath).c_str());
}

void copyFile(const std::wstring& source, const std::wstring& target)
{
    FileStream from(source, FileStream::MODE_READ);
    FileStream to(target, FileStream::MODE_WRITE);
    if (!from.isOpen() || !to.isOpen())
        return;
    uint8_t block[1024];
    for (int32_t position = 0; position < from.size; position += 1024)
    {
        const int32_t got = from.read(block, 1024);
        if (got <= 0)
            break;
        to.write(block, got);
    }
}

int keepDamagedFile(const std::wstring& folder, const std::wstring& fileName, std::wstring& keptName)
{
    std::wstring prefix = folder.empty() || folder.back() == L'/' ? folder : folder + L"/";
    std::wstring name = fileName;
    // A file the player linked elsewhere goes aside at the end of its links, so that the link
    // stays and the next save makes a fresh file there through it. A link to anything but a file
    // goes aside itself: what it leads to is not the game's to move.
    std::string target = wideToPath(prefix + fileName);
    bool bLinked = false;
    struct stat reached;
    const bool bKeepTarget = followLinks(target, bLinked) == 0 && bLinked &&
                             lstat(target.c_str(), &reached) == 0 && S_ISREG(reached.st_mode);
    if (bKeepTarget)
    {
        const size_t slash = target.rfind('/');
        prefix = slash == std::string::npos ? std::wstring() : pathToWide(target.substr(0, slash + 1));
        name = pathToWide(slash == std::string::npos ? target : target.substr(slash + 1));
    }
    // Anything of the name takes it, a folder or a dangling link too.
    auto taken = [&prefix](const std::wstring& candidate)
    {
        struct stat info;
        return lstat(wideToPath(prefix + candidate).c_str(), &info) == 0;
    };
    keptName = name + L".damaged";
    for (int32_t n = 2; n <= 999 && taken(keptName); ++n)
        keptName = formatString(L"%s.damaged.%d", name.c_str(), n);
    int error = 0;
    if (std::rename(wideToPath(prefix + name).c_str(), wideToPath(prefix + keptName).c_str()) != 0)
        error = errno;
    if (bKeepTarget)
        keptName = prefix + keptName; // another folder than the caller's: the whole path
    return error;
}

void createDirectory(const std::wstring& path)
{
    mkdir(wideToPath(path).c_str(), 0755);
}

void setCurrentDirectory(const std::wstring& path)
{
    if (chdir(wideToPath(path).c_str()) != 0)
        return;
}

std::wstring getCurrentDirectory()
{
    char path[1024];
    if (!getcwd(path, sizeof(path)))
        return L"Unknown";
    return pathToWide(path);
}

void exitProcess()
{
    // _exit runs no destructors, static ones included, and leaves other threads (the audio
    // callback) no chance to run into torn-down objects. Only the stdio buffers are ours to flush.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(255);
}

namespace
{
// Set by the handler, taken by the main loop. A handler may do little more than this: it can run
// on any thread, in the middle of anything (a lock held, the heap half updated).
volatile std::sig_atomic_t hangupCaught = 0;

void onHangup(int)
{
    hangupCaught = 1;
}
}

void catchHangup()
{
    struct sigaction current;
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
        return;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the other threads' reads and waits go on undisturbed
    sigaction(SIGHUP, &action, nullptr);
}

bool takeHangup()
{
    if (!hangupCaught)
        return false;
    hangupCaught = 0;
    return true;
}

void printError(const std::wstring& text)
{
    std::printf("*** ERROR *** %s\n", wideToUtf8(text).c_str());
    std::fflush(stdout);
}

void sleep(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    struct timespec request;
    request.tv_sec = milliseconds / 1000;
    request.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal may cut the sleep short; sleep on for what is left.
    while (nanosleep(&request, &request) != 0 && errno == EINTR)
    {
    }
}

double getAbsoluteTime()
{
    // Whole milliseconds of the monotonic clock, like a tick counter; it never runs backwards,
    // so differences between two readings are never negative.
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t milliseconds = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return static_cast<double>(milliseconds) / 1000.0;
}

std::wstring getSystemLanguage()
{
    const char* value = std::getenv("LANG");
    if (!value)
        return std::wstring();
    return utf8ToWide(value).substr(0, 2);
}

std::wstring getPlatformName()
{
    return L"LINUX";
}

std::wstring getBuildDescription()
{
    // The word size is the truth of this build.
    const std::wstring wordSize = formatString(L"%dbit", static_cast<int>(sizeof(void*) * 8));
    return formatString(L"%s v%s.%s %s %s", BUILD_ID, BUILD_VERSION, BUILD_PATCH, wordSize.c_str(),
                        getBuildVariant().c_str());
}

std::wstring getBuildVariant()
{
    return std::wstring();
}

uint32_t getMachineId()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return 0; // as for the per-user folder, an empty HOME is no HOME
    // The class-id string hash, h = h * 33 + c, over HOME and then the hardware address.
    uint32_t hash = 0;
    for (const char* p = home; *p; ++p)
        hash = hash * 33 + static_cast<unsigned char>(*p);

    struct ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return hash;
    for (struct ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
    {
        if (!entry->ifa_name || std::string(entry->ifa_name).compare(0, 3, "eth") != 0)
            continue;
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const struct sockaddr_ll* link = reinterpret_cast<const struct sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6)
            continue;
        char address[18];
        std::snprintf(address, sizeof(address), "%02x:%02x:%02x:%02x:%02x:%02x", link->sll_addr[0],
                      link->sll_addr[1], link->sll_addr[2], link->sll_addr[3], link->sll_addr[4],
                      link->sll_addr[5]);
        for (const char* p = address; *p; ++p)
            hash = hash * 33 + static_cast<unsigned char>(*p);
        break;
    }
    freeifaddrs(interfaces);
    return hash;
}

void storeCommandLine(int argc, char** argv)
{
    clearCommandLine();
    if (argc > 0 && argv[0])
        setProgramName(extractFileName(utf8ToWide(argv[0])));
    for (int i = 1; i < argc; ++i)
        addCommandLineArgument(utf8ToWide(argv[i] ? argv[i] : ""));
}

void setProgramName(const std::wstring& name)
{
    programName = name;
}

void addCommandLineArgument(const std::wstring& argument)
{
    commandLineArguments.push_back(argument);
}

void clearCommandLine()
{
    programName.clear();
    commandLineArguments.clear();
}

const std::wstring& getProgramName()
{
    return programName;
}

const std::vector<std::wstring>& getCommandLineArguments()
{
    return commandLineArguments;
}

bool hasArgument(const std::wstring& argument)
{
    for (const std::wstring& stored : commandLineArguments)
        if (stored == argument)
            return true;
    return false;
}

std::wstring getArgumentValue(const std::wstring& argument)
{
    for (size_t i = 0; i + 1 < commandLineArguments.size(); ++i)
        if (commandLineArguments[i] == argument)
            return commandLineArguments[i + 1];
    return std::wstring();
}
