#ifndef LOGGER_H
#define LOGGER_H

#include <cstdarg>
#include <mutex>
#include <string>

class ClassInfo;
class FileStream;

// The program's log file in the per-user folder: a UTF-8 byte-order mark, then one line per
// log call, "+%lu\t%s" with the whole milliseconds since the previous line, or "\t%s" when none
// passed or there was no previous line. Callers log "%s(): %s" with their function's name.
// The log is flushed only by a fatal error; otherwise it is closed at shutdown.
class Logger
{
public:
    // Opens (replaces) the log and writes the header. When the file cannot be opened the logger
    // stays silent for the whole run.
    Logger();
    virtual ClassInfo* getClass() const;
    virtual ~Logger();

    static ClassInfo* staticClass();

    // printf-style wide format ("%s" takes a wide string); appends one line.
    void log(const wchar_t* format, ...);
    void logV(const wchar_t* format, va_list args);
    // Flushes and closes the log, then copies it to the crash log. Silent afterwards.
    void closeForCrash();

    // Logs "%s(): %s" with a function's name and the formatted message through the engine's
    // logger; nothing while no engine or logger exists.
    static void logFunction(const wchar_t* function, const wchar_t* format, ...);
    // The same line through the engine's logger when there is one, and always on standard error
    // (UTF-8, one line): for a fault the player must learn of even where there is no log, as
    // when the per-user folder refuses every file, the log included.
    static void warnFunction(const wchar_t* function, const wchar_t* format, ...);

    static std::wstring getCrashLogPath(); // per-user folder + "crash.BrenqWelkodemo.log"

    std::wstring logFilePath;
    FileStream* stream;  // null when closed: nothing is logged
    double previousTime; // getAbsoluteTime of the previous line; 0 before the first

private:
    std::mutex writeLock; // a fatal error on the audio thread logs too

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;
};

// LOG_FUNCTION(function, format, ...): the convention of every log line, "%s(): %s".
#define LOG_FUNCTION(function, ...) Logger::logFunction((function), __VA_ARGS__)
// WARN_FUNCTION(function, format, ...): the same, also on standard error (warnFunction).
#define WARN_FUNCTION(function, ...) Logger::warnFunction((function), __VA_ARGS__)

#endif
