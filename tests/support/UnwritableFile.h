#ifndef UNWRITABLEFILE_H
#define UNWRITABLEFILE_H

// Saves that cannot be written, made so that they fail for root as well as for a user: the tests
// may run as root, whom file permissions do not stop. A full disk is a file-size limit
// (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails with EFBIG instead of ending the
// process); a file that cannot be replaced is a folder in its place; a folder that cannot hold
// new files is a regular file in its place. A read-only folder binds only a user (canBePrevented).
// Standard error is caught through a pipe, which no file-size limit touches.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "FileManager.h"
#include "Ixo.h"
#include "Logger.h"

// An engine without parts but the two a save reports through: its log (in the per-user folder
// of the HOME at construction) and its file manager.
class SavingEngine
{
public:
    SavingEngine() : engine(Ixo::WithoutParts())
    {
        engine.logger = new Logger();
        engine.fileManager = new FileManager();
    }
    ~SavingEngine()
    {
        delete engine.fileManager;
        engine.fileManager = nullptr;
        delete engine.logger;
        engine.logger = nullptr;
        setIXO(nullptr);
    }
    // Whatever the log holds so far is on the disk.
    void flushLog() { engine.logger->stream->flush(); }

    Ixo engine;
};

// Files longer than bytes cannot be written until the end of the scope.
class FileSizeLimitScope
{
public:
    explicit FileSizeLimitScope(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimitScope()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit old;
    void (*oldHandler)(int);
};

// What the process writes on standard error from construction to text().
class StderrCapture
{
public:
    StderrCapture()
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        if (pipe(ends) == 0)
            dup2(ends[1], STDERR_FILENO);
    }
    ~StderrCapture() { text(); }

    // Ends the capture (once) and returns what came; a few lines fit the pipe's buffer.
    std::string text()
    {
        if (saved >= 0)
        {
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
            saved = -1;
            close(ends[1]);
            fcntl(ends[0], F_SETFL, O_NONBLOCK);
            char buffer[4096];
            ssize_t n;
            while ((n = read(ends[0], buffer, sizeof buffer)) > 0)
                caught.append(buffer, static_cast<size_t>(n));
            close(ends[0]);
        }
        return caught;
    }

private:
    int saved = -1;
    int ends[2] = {-1, -1};
    std::string caught;
};

// True when file permissions can stop this process from writing (it is not root).
inline bool canBePrevented()
{
    return geteuid() != 0;
}

// The names in a folder that end in ".tmp": what a failed replacement must not leave behind.
inline int countTemporaries(const std::string& folder)
{
    int count = 0;
    if (DIR* listing = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(listing))
        {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
                ++count;
        }
        closedir(listing);
    }
    return count;
}

#endif
