// Linked into every test program. LeakSanitizer checks for leaks from its own exit handler by
// stopping every thread of the process and reading their stacks; a thread that is still ending at
// that moment (now and then one of Mesa's or SDL's, after a test has closed its OpenGL context or
// audio) races with that stop. So at exit the program first waits, for a bounded time, until its
// other threads are gone.

#include <chrono>
#include <cstdlib>
#include <thread>

#include <dirent.h>

namespace
{
int countThreads()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count;
}

void waitForOtherThreads()
{
    // Long enough for threads that are ending to be gone; a thread that lives on (a detached
    // worker still waiting on a socket) only costs this much at exit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (countThreads() > 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Registered before main, so it runs after main returns and before the sanitizer's own handler,
// which was registered when the runtime started.
[[maybe_unused]] const int registered = std::atexit(waitForOtherThreads);
} // namespace
