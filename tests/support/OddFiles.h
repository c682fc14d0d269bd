#ifndef ODDFILES_H
#define ODDFILES_H

// Odd things in place of a file, as a player's disk may hold them: a folder, a FIFO that nobody
// writes, a socket, a symbolic link, a sparse file of gigabytes (its length costs no disk). A
// reader must meet each at once and without taking memory by what it reports. The guards here
// keep a test of a reader that does wait from hanging, and measure the memory it took.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

inline bool makeFifo(const std::string& path)
{
    return mkfifo(path.c_str(), 0644) == 0;
}

inline bool makeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0755) == 0;
}

// A socket bound at path and closed at once: the name stays, and nobody listens.
inline bool makeSocket(const std::string& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bMade = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bMade;
}

// A symbolic link at path whose text is target (taken by the system relative to the link's folder
// unless it starts with a slash).
inline bool makeSymbolicLink(const std::string& target, const std::string& path)
{
    return symlink(target.c_str(), path.c_str()) == 0;
}

// A file of the given length with no data written: no disk blocks are used.
inline bool makeSparseFile(const std::string& path, long long length)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool bDone = ftruncate(fd, static_cast<off_t>(length)) == 0;
    ::close(fd);
    return bDone;
}

// Runs work on a thread and answers whether it ended within the given seconds. A reader that
// waits in open for a writer of the FIFO at fifoPath is set free after that time: the FIFO's
// writing end (and for a writer that waits, its reading end) is opened and closed (again while the work goes
// on, for every open it makes), so the test ends either way.
template <class Work> bool endsPromptly(Work work, const std::string& fifoPath, double seconds = 10.0)
{
    std::atomic<bool> bEnded(false);
    std::thread worker(
        [&]
        {
            work();
            bEnded = true;
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!bEnded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool bPrompt = bEnded;
    while (!bEnded)
    {
        // A reader waits for a writing end, a writer for a reading end.
        for (int end : {O_WRONLY, O_RDONLY})
        {
            const int fd = ::open(fifoPath.c_str(), end | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    return bPrompt;
}

// A kilobyte figure of /proc/self/status ("VmHWM", "VmRSS"); -1 when it cannot be read.
inline long long processKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::atoll(line.c_str() + prefix.size());
    return -1;
}

// Bytes by which the process's resident peak rose above its resident size while work ran. The
// peak is reset first; where the system does not allow that, an earlier higher peak hides the
// rise and the answer is too low, never too high.
template <class Work> long long residentPeakGrowth(Work work)
{
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const long long before = processKilobytes("VmRSS");
    work();
    const long long peak = processKilobytes("VmHWM");
    return before < 0 || peak < before ? 0 : (peak - before) * 1024;
}

#endif
