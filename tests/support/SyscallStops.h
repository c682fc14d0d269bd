#ifndef SYSCALLSTOPS_H
#define SYSCALLSTOPS_H

// Stops work at each of its system calls, to see what the world at that very moment does to it. A
// save that must leave a whole file behind whenever it is killed, or must keep every file that
// another program puts in place while it runs, has its dangerous moments between two system calls
// a few microseconds apart; a kill after a random delay (KilledWriter.h) finds them only by luck,
// and a hook in the product's code would test the hook. Here the work runs in a forked child whose
// thread is traced by the test with ptrace: the parent stops it at the entry of every system call
// (numbered 0, 1, 2 ... from the start of the work), and at each stop may kill it (the call never
// runs), change the folder under it, or have another thread of the child act while this one waits.
// forEachSyscallStep then plays a scenario once for every step the work makes, so every gap is met
// in every build, on every machine.
//
// Tracing one's own child needs no privilege (only a system that forbids ptrace altogether stops
// it, and the run says so). The child ends with _exit, so nothing of the parent's copy (GoogleTest,
// destructors, the sanitizers' checks at exit) runs in it; what the work answers comes back as text.

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef PTRACE_GET_SYSCALL_INFO
#define PTRACE_GET_SYSCALL_INFO 0x420e
#endif

// The kernel's struct ptrace_syscall_info, declared here because older C libraries do not have it.
struct SyscallInfo
{
    uint8_t op; // 1 at a system call's entry
    uint32_t arch __attribute__((aligned(4)));
    uint64_t instructionPointer;
    uint64_t stackPointer;
    uint64_t number;
    uint64_t args[6];
    uint32_t more; // the rest of the kernel's union, which the entry does not use
};

// One stop: the traced thread is about to make system call number with args, and waits.
class SyscallStop
{
public:
    int index = 0;   // counted from 0 at the start of the work
    long number = 0; // SYS_...
    uint64_t args[6] = {};

    // The text at address in the child (a path argument), up to its NUL; empty when unreadable.
    std::string text(uint64_t address) const
    {
        std::string read;
        const size_t MOST = 4096;
        while (read.size() < MOST)
        {
            errno = 0;
            const long word =
                ptrace(PTRACE_PEEKDATA, thread, reinterpret_cast<void*>(address + read.size()), nullptr);
            if (errno != 0)
                return std::string();
            const char* bytes = reinterpret_cast<const char*>(&word);
            for (size_t i = 0; i < sizeof word; ++i)
            {
                if (bytes[i] == '\0')
                    return read;
                read += bytes[i];
            }
        }
        return read;
    }

    // The path a rename-family call moves (its first name), or nothing for other calls.
    std::string renamedFrom() const
    {
#ifdef SYS_rename
        if (number == SYS_rename)
            return text(args[0]);
#endif
        return number == SYS_renameat || number == SYS_renameat2 ? text(args[1]) : std::string();
    }

    // Has the child's untraced helper thread run its action now, while this thread waits at the
    // stop, and answers what the action answered. The action must need nothing that the stopped
    // thread may hold (a stop at a rename holds no lock; one inside an allocation might).
    std::string askHelper() const
    {
        if (askFd < 0)
            return noteTrouble("the child has no helper thread");
        const char command = 1;
        if (write(askFd, &command, 1) != 1)
            return noteTrouble(std::string("the helper could not be asked: ") + std::strerror(errno));
        uint32_t length = 0;
        if (!readReply(&length, sizeof length))
            return noteTrouble("the helper did not answer");
        std::string answer(length, '\0');
        if (length > 0 && !readReply(&answer[0], length))
            return noteTrouble("the helper's answer was cut short");
        return answer;
    }

    pid_t thread = 0;
    int askFd = -1;
    int replyFd = -1;
    std::string* trouble = nullptr;

private:
    // A helper that never answers (its action blocked on something the stopped thread holds) must
    // not hang the tests: after this long the run is given up and says so.
    static constexpr int HELPER_MILLISECONDS = 30000;

    bool readReply(void* into, size_t size) const
    {
        char* bytes = static_cast<char*>(into);
        while (size > 0)
        {
            pollfd ready = {replyFd, POLLIN, 0};
            const int polled = poll(&ready, 1, HELPER_MILLISECONDS);
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled <= 0)
                return false;
            const ssize_t got = read(replyFd, bytes, size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            bytes += got;
            size -= static_cast<size_t>(got);
        }
        return true;
    }

    std::string noteTrouble(const std::string& what) const
    {
        if (trouble && trouble->empty())
            *trouble = what;
        return std::string();
    }
};

enum class AfterStop
{
    Go,  // the system call runs and the work goes on
    Kill // SIGKILL now: the system call never runs
};

// What runs in the child.
struct TracedChild
{
    // Before the tracing, on the thread that will be traced (and inherited by threads it starts);
    // answers why it could not be done, or nothing.
    std::function<std::string()> prepare;
    // The work whose system calls are stepped; its answer comes back to the parent.
    std::function<std::string()> work;
    // When given, runs on an untraced thread of the child each time a stop asks for it.
    std::function<std::string()> helper;
};

// How a run went.
struct TracedRun
{
    int steps = 0;          // system calls of the work that were stopped at
    bool bFinished = false; // the work returned and its answer came back
    bool bKilled = false;   // ended by the parent's SIGKILL at a stop
    std::string answer;     // the work's answer, when it finished
    std::string trouble;    // what went wrong with the child or the tracing itself; empty when nothing
    long lastNumber = -1;   // the system call of the last stop
    int status = 0;         // the child's end, as waitpid told it

    std::string describe() const
    {
        std::string text = std::to_string(steps) + " steps, ";
        if (bKilled)
            text += "killed at " + std::to_string(steps - 1) + " before " + syscallName(lastNumber);
        else if (bFinished)
            text += "answered \"" + answer + "\"";
        else
            text += "did not finish";
        return trouble.empty() ? text : text + " (" + trouble + ")";
    }

    // The names of the calls a file's save makes, for messages; others by number.
    static std::string syscallName(long number)
    {
        // clang-format off
        static const struct { long number; const char* name; } NAMES[] = {
#ifdef SYS_open
            {SYS_open, "open"},
#endif
#ifdef SYS_rename
            {SYS_rename, "rename"},
#endif
#ifdef SYS_link
            {SYS_link, "link"},
#endif
#ifdef SYS_unlink
            {SYS_unlink, "unlink"},
#endif
#ifdef SYS_stat
            {SYS_stat, "stat"}, {SYS_lstat, "lstat"},
#endif
#ifdef SYS_newfstatat
            {SYS_newfstatat, "newfstatat"},
#endif
#ifdef SYS_mmap
            {SYS_mmap, "mmap"}, // an allocation of the work's, as in a sanitizer's build
#endif
            {SYS_openat, "openat"}, {SYS_renameat, "renameat"}, {SYS_renameat2, "renameat2"},
            {SYS_linkat, "linkat"}, {SYS_unlinkat, "unlinkat"}, {SYS_write, "write"}, {SYS_close, "close"},
            {SYS_fsync, "fsync"}, {SYS_flock, "flock"}, {SYS_getpid, "getpid"},
            {SYS_readlinkat, "readlinkat"}, {SYS_fstat, "fstat"}, {SYS_munmap, "munmap"},
        };
        // clang-format on
        for (const auto& known : NAMES)
            if (known.number == number)
                return known.name;
        return "system call " + std::to_string(number);
    }
};

namespace syscallstops
{
// Marks the work's start and end for the tracer: a call that the work never makes, with an
// argument it ignores.
const long MARK = SYS_getppid;
const uint64_t WORK_BEGINS = 0x5eb1;
const uint64_t WORK_ENDS = 0x5ee2;
// Stops of any kind before a run is given up (a child that loops on signals must not hang it).
const int MOST_STOPS = 1000000;

// ptrace takes its numbers as pointers (through C's ...): passed as such, no bits are left to chance.
inline void* asData(uintptr_t number)
{
    return reinterpret_cast<void*>(number);
}

inline void writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += static_cast<size_t>(written);
    }
}

inline std::string readToEnd(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<size_t>(got));
    }
}

// waitpid for child, again when a signal to the parent cuts it short; false when there is none.
inline bool waitFor(pid_t child, int& status)
{
    for (;;)
    {
        if (waitpid(child, &status, __WALL) == child)
            return true;
        if (errno != EINTR)
            return false;
    }
}

inline std::string describeEnd(int status)
{
    if (WIFEXITED(status))
        return "the child exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("the child was ended by ") + strsignal(WTERMSIG(status));
    return "the child stopped";
}

// The child's side; never returns.
[[noreturn]] inline void runChild(const TracedChild& child, int answerFd, int askFd, int replyFd)
{
    if (child.prepare)
    {
        const std::string why = child.prepare();
        if (!why.empty())
        {
            writeAll(answerFd, "could not prepare the child: " + why);
            _exit(3);
        }
    }
    if (child.helper)
    {
        // Started before the tracing, so that it is not traced.
        std::thread(
            [&child, askFd, replyFd]
            {
                char command;
                while (read(askFd, &command, 1) == 1)
                {
                    const std::string answer = child.helper();
                    const uint32_t length = static_cast<uint32_t>(answer.size());
                    writeAll(replyFd, std::string(reinterpret_cast<const char*>(&length), sizeof length));
                    writeAll(replyFd, answer);
                }
            })
            .detach();
    }
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
    {
        writeAll(answerFd, std::string("ptrace refused: ") + std::strerror(errno));
        _exit(3);
    }
    // The tracer takes over here; it drops the signal.
    raise(SIGSTOP);
    syscall(MARK, WORK_BEGINS);
    const std::string answer = child.work();
    syscall(MARK, WORK_ENDS);
    writeAll(answerFd, answer);
    _exit(0);
}
} // namespace syscallstops

// Runs child.work in a forked child, calling atStop (in the parent) at the entry of each of the
// work's system calls, with the child stopped until it answers.
inline TracedRun runWithSyscallStops(const TracedChild& child,
                                     const std::function<AfterStop(const SyscallStop&)>& atStop)
{
    using namespace syscallstops;
    TracedRun run;
    int answerEnds[2];
    int askEnds[2] = {-1, -1};
    int replyEnds[2] = {-1, -1};
    if (pipe2(answerEnds, O_CLOEXEC) != 0 ||
        (child.helper && (pipe2(askEnds, O_CLOEXEC) != 0 || pipe2(replyEnds, O_CLOEXEC) != 0)))
    {
        run.trouble = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(answerEnds[0]);
        if (child.helper)
        {
            close(askEnds[1]);
            close(replyEnds[0]);
        }
        runChild(child, answerEnds[1], askEnds[0], replyEnds[1]);
    }
    close(answerEnds[1]);
    for (int fd : {askEnds[0], replyEnds[1]})
        if (fd >= 0)
            close(fd);
    auto closeAll = [&]
    {
        for (int fd : {answerEnds[0], askEnds[1], replyEnds[0]})
            if (fd >= 0)
                close(fd);
    };
    if (pid < 0)
    {
        run.trouble = std::string("fork: ") + std::strerror(errno);
        closeAll();
        return run;
    }

    SyscallStop stop;
    stop.thread = pid;
    stop.askFd = askEnds[1];
    stop.replyFd = replyEnds[0];
    stop.trouble = &run.trouble;
    enum class Phase
    {
        Starting, // until the child stops itself for the tracer
        Before,   // until the work begins
        During,
        After
    };
    Phase phase = Phase::Starting;
    bool bEnded = false;
    int status = 0;
    for (int stops = 0; stops < MOST_STOPS && !bEnded; ++stops)
    {
        if (!waitFor(pid, status))
        {
            run.trouble = std::string("waitpid: ") + std::strerror(errno);
            kill(pid, SIGKILL);
            break;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status))
        {
            bEnded = true;
            break;
        }
        if (!WIFSTOPPED(status))
            continue;
        int signal = WSTOPSIG(status);
        if (phase == Phase::Starting)
        {
            if (signal != SIGSTOP)
            {
                ptrace(PTRACE_CONT, pid, nullptr, asData(signal));
                continue;
            }
            if (ptrace(PTRACE_SETOPTIONS, pid, nullptr, asData(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)) !=
                0)
            {
                run.trouble = std::string("PTRACE_SETOPTIONS: ") + std::strerror(errno);
                kill(pid, SIGKILL);
                continue;
            }
            phase = Phase::Before;
            signal = 0; // the child's own SIGSTOP: dropped
        }
        else if (signal == (SIGTRAP | 0x80))
        {
            signal = 0;
            SyscallInfo info = {};
            if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, asData(sizeof info), &info) <= 0)
            {
                run.trouble = std::string("PTRACE_GET_SYSCALL_INFO: ") + std::strerror(errno);
                kill(pid, SIGKILL);
                continue;
            }
            const bool bEntry = info.op == 1;
            const bool bMark = bEntry && static_cast<long>(info.number) == MARK;
            if (bMark && info.args[0] == WORK_BEGINS && phase == Phase::Before)
                phase = Phase::During;
            else if (bMark && info.args[0] == WORK_ENDS && phase == Phase::During)
                phase = Phase::After;
            else if (bEntry && phase == Phase::During)
            {
                stop.index = run.steps++;
                stop.number = static_cast<long>(info.number);
                std::memcpy(stop.args, info.args, sizeof stop.args);
                run.lastNumber = stop.number;
                if (atStop(stop) == AfterStop::Kill || !run.trouble.empty())
                {
                    run.bKilled = run.trouble.empty();
                    kill(pid, SIGKILL);
                    continue;
                }
            }
        }
        // Any other stop is a signal on its way to the child: it gets it. After the work the child
        // runs free to its end.
        ptrace(phase == Phase::After ? PTRACE_CONT : PTRACE_SYSCALL, pid, nullptr, asData(signal));
    }
    if (!bEnded)
    {
        if (run.trouble.empty())
            run.trouble = "the child made too many stops";
        kill(pid, SIGKILL);
        waitFor(pid, status);
    }
    run.status = status;
    const std::string answer = readToEnd(answerEnds[0]);
    closeAll();
    if (phase == Phase::After && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    {
        run.bFinished = true;
        run.answer = answer;
    }
    else if (!run.bKilled && run.trouble.empty())
        run.trouble = describeEnd(status) + (answer.empty() ? "" : ": " + answer);
    return run;
}

// Plays a scenario for every step of the work: runAt(step) runs it with something done at that
// step, and the runs go on with step 0, 1, 2 ... until one ends without reaching its step (the work
// made fewer system calls than that). Answers the number of steps the work made, or -1 with trouble
// set (a run's trouble, or more than mostSteps steps: the work must not be stepped for ever).
inline int forEachSyscallStep(int mostSteps, const std::function<TracedRun(int step)>& runAt,
                              std::string& trouble)
{
    for (int step = 0; step <= mostSteps; ++step)
    {
        const TracedRun run = runAt(step);
        if (!run.trouble.empty())
        {
            trouble = "at step " + std::to_string(step) + ": " + run.trouble;
            return -1;
        }
        if (run.steps <= step)
            return run.steps;
    }
    trouble = "the work made more than " + std::to_string(mostSteps) + " system calls";
    return -1;
}

#endif
