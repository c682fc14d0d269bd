#ifndef XVFBDISPLAY_H
#define XVFBDISPLAY_H

// A private Xvfb display for tests that need an OpenGL context (Mesa's software renderer). Xvfb
// picks a free display number itself and writes it to a pipe (-displayfd), so tests can run in
// parallel. DISPLAY names it while it runs.

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class XvfbDisplay
{
public:
    // Starts the server; false when it could not be started or named no display.
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0)
            {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0)
        {
            close(fds[0]);
            return false;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
        {
            stop();
            return false;
        }
        name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);
        // One thread of the software renderer rather than one a core: the tests run side by side
        // and their windows are small, so more threads only contend (unless the caller chose).
        setenv("LP_NUM_THREADS", "1", 0);
        return true;
    }

    void stop()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        pid = -1;
    }

    ~XvfbDisplay() { stop(); }

    pid_t pid = -1;
    std::string name;
};

#endif
