#ifndef XVFBDISPLAY_H
#define XVFBDISPLAY_H

// An Xvfb display for tests that need an OpenGL context (Mesa's software renderer). A program
// built with VK_SHARED_DISPLAY_FILE uses the display that file names while its server runs (CTest
// starts one for the unit tests, tests/support/shareddisplay.py); otherwise, and in programs built
// with VK_PRIVATE_TEST_DISPLAY (they read real input events, or take the whole screen), it starts
// a private server.
// Xvfb picks a free display number itself and writes it to a pipe (-displayfd), so tests can run
// in parallel. DISPLAY names it while it runs.

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class XvfbDisplay
{
public:
    // Starts the server, or finds the shared one; false when it could not be started or named no
    // display.
    bool start()
    {
        if (useSharedDisplay())
            return true;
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
        use(":" + number);
        return true;
    }

    // Ends the server this object started (never the shared one).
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

    pid_t pid = -1;   // the server this object started; -1 for none (or the shared one)
    std::string name; // the display, e.g. ":3"

private:
    void use(const std::string& display)
    {
        name = display;
        setenv("DISPLAY", name.c_str(), 1);
        // One thread of the software renderer rather than one a core: the tests run side by side
        // and their windows are small, so more threads only contend (unless the caller chose).
        setenv("LP_NUM_THREADS", "1", 0);
    }

    // The shared display when its file names one whose server is still running and whose socket
    // is there.
    bool useSharedDisplay()
    {
#if defined(VK_SHARED_DISPLAY_FILE) && !defined(VK_PRIVATE_TEST_DISPLAY)
        std::ifstream named(VK_SHARED_DISPLAY_FILE);
        std::string display;
        long server = 0;
        if (!(named >> display >> server) || display.size() < 2 || display[0] != ':' || server <= 0)
            return false;
        const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
        if (kill(static_cast<pid_t>(server), 0) != 0 || access(socket.c_str(), F_OK) != 0)
            return false;
        use(display);
        return true;
#else
        return false;
#endif
    }
};

#endif
