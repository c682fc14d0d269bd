#ifndef KILLEDWRITER_H
#define KILLEDWRITER_H

// Kills a writer mid-save, many times over: a child process saves again and again while the
// parent sends it SIGKILL, then checks what the kill left on the disk. Round r waits until the
// child has finished r % 3 saves and then a varying delay, so kills land before the first save,
// between saves and in every phase of a save (building, writing, syncing, renaming), whatever
// the speed of the machine or the build.

#include <csignal>
#include <cstdlib>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// saveForever runs in the child: it saves in a loop, alternating its contents, and calls
// saved() after each save; it never returns. afterKill runs in the parent after each kill and
// asserts on the file. Returns how many children were killed by the signal.
inline int killWriterRepeatedly(const std::function<void(const std::function<void()>& saved)>& saveForever,
                                const std::function<void(int)>& afterKill, int rounds,
                                int maxDelayMicroseconds)
{
    int killed = 0;
    for (int round = 0; round < rounds; ++round)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return killed;
        pid_t child = fork();
        if (child < 0)
            return killed;
        if (child == 0)
        {
            close(pipeEnds[0]);
            const int notify = pipeEnds[1];
            saveForever(
                [notify]()
                {
                    char done = 1;
                    if (write(notify, &done, 1) != 1)
                        _exit(1);
                });
            _exit(0);
        }
        close(pipeEnds[1]);
        for (int finished = 0; finished < round % 3; ++finished)
        {
            char done;
            if (read(pipeEnds[0], &done, 1) != 1)
                break;
        }
        // Spread the delays evenly; a prime step keeps neighbouring rounds apart.
        usleep(static_cast<useconds_t>((round * 7919) % (maxDelayMicroseconds + 1)));
        kill(child, SIGKILL);
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            ++killed;
        afterKill(round);
    }
    return killed;
}

#endif
