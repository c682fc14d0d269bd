#ifndef NONEWTHREADS_H
#define NONEWTHREADS_H

// A process at its limit of threads, made for real in a death test's child: std::thread then
// throws std::system_error (EAGAIN), as it does for a player whose other programs hold every
// thread the system lets them have. The limit is RLIMIT_NPROC, which counts the threads of all
// the user's processes and binds every user but root; the tests may run as root, so the child
// becomes a plain user (nobody) first, and cannot become root again. What the child writes or
// reads after that must be open to every user (a folder made by the test: chmod 0777).

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

// Leaves room for exactly `more` threads beyond those running now. False, with why, when the
// machine does not let the limit bind (the user cannot be changed, or a thread still starts): the
// test must then fail, not pass without having met the failure.
inline bool limitNewThreads(int more, std::string& why)
{
    const uid_t NOBODY = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
    {
        why = std::string("root could not become a plain user: ") + std::strerror(errno);
        return false;
    }
    rlimit limit;
    getrlimit(RLIMIT_NPROC, &limit);
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_NPROC, &limit) != 0)
    {
        why = std::string("RLIMIT_NPROC could not be set: ") + std::strerror(errno);
        return false;
    }
    try
    {
        std::thread([] {}).join();
        why = "a thread still starts with RLIMIT_NPROC at 0";
        return false;
    }
    catch (const std::system_error& failure)
    {
        if (failure.code() != std::errc::resource_unavailable_try_again)
        {
            why = std::string("a thread failed to start for another reason: ") + failure.what();
            return false;
        }
    }
    if (more == 0)
        return true;
    // The user's other processes count too, and how many there are is not known here. The limit
    // is raised one at a time until a thread starts; that thread, which stays, brings the count
    // to the limit exactly (one below it failed), so `more` above it lets `more` more start.
    for (;;)
    {
        if (limit.rlim_cur >= limit.rlim_max || limit.rlim_cur >= 100000)
        {
            why = "no thread started under any limit up to the hard one";
            return false;
        }
        ++limit.rlim_cur;
        setrlimit(RLIMIT_NPROC, &limit);
        try
        {
            std::thread(
                []
                {
                    for (;;)
                        pause();
                })
                .detach();
            break;
        }
        catch (const std::system_error&)
        {
        }
    }
    limit.rlim_cur += static_cast<rlim_t>(more);
    if (limit.rlim_cur > limit.rlim_max || setrlimit(RLIMIT_NPROC, &limit) != 0)
    {
        why = "the limit could not be raised for the threads that are to start";
        return false;
    }
    return true;
}

// What a death test's child found wrong, told on standard error; its end, with _exit so that
// nothing of the parent's copy (destructors, the sanitizers' checks at exit) runs in it.
class ChildChecks
{
public:
    void expect(bool bHolds, const std::string& what)
    {
        if (!bHolds)
            failures += what + "\n";
    }
    [[noreturn]] void end()
    {
        if (failures.empty())
            _exit(0);
        std::fputs(failures.c_str(), stderr);
        std::fflush(stderr);
        _exit(1);
    }

private:
    std::string failures;
};

#endif
