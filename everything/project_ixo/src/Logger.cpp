/*
 * Writes the per-user log file. The constructor opens it and writes a byte-order mark and a header
 * with the build, directory, arguments, path and time. logV formats each line under writeLock and
 * prefixes it with the milliseconds since the previous line. The static logFunction and
 * warnFunction route through the engine's logger. closeForCrash closes the file and copies it to
 * the crash log path, and once stream is null every later log call returns early.
 */
#include "Logger.h"

#include <cmath>
#include <cstdio>

#include "ClassInfo.h"
#include "Ixo.h"
#include "Platform.h"

static ClassInfo loggerClass(L"Logger", nullptr, nullptr);

ClassInfo* Logger::staticClass()
{
    return &loggerClass;
}

ClassInfo* Logger::getClass() const
{
    return &loggerClass;
}

Logger::Logger() : stream(nullptr), previousTime(0.0)
{
    logFilePath = getUserDataFolder() + BUILD_ID + L".log";
    stream = new FileStream(logFilePath, FileStream::MODE_WRITE);
    // On failure stream stays null, so logV ignores the header calls below and every later line.
    if (!stream->isOpen())
    {
        delete stream;
        stream = nullptr;
        return;
    }
    static const uint8_t byteOrderMark[3] = {0xEF, 0xBB, 0xBF};
    stream->write(byteOrderMark, 3);

    log(L"Application: %s", getBuildDescription().c_str());
    log(L"Current directory: %s", getCurrentDirectory().c_str());
    for (const std::wstring& argument : getCommandLineArguments())
        log(L"Command-line parameter: [%s]", argument.c_str());
    log(L"Log file: %s", logFilePath.c_str());
    log(L"Log date: %s UTC", DateTime::now().toString().c_str());
}

Logger::~Logger()
{
    delete stream;
}

void Logger::log(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    logV(format, args);
    va_end(args);
}

void Logger::logV(const wchar_t* format, va_list args)
{
    std::lock_guard<std::mutex> guard(writeLock);
    if (!stream)
        return;
    const std::wstring text = formatStringV(format, args);

    // The clock counts whole milliseconds; compare them as integers so that the division by 1000
    // in the clock's seconds cannot turn 1 ms into 0.999 and then into 0.
    const double now = getAbsoluteTime();
    // Example: previousTime 2.000 and now 2.001 round to 2000 and 2001 ms, giving elapsed 1. An
    // equal or earlier clock gives 0.
    const long long nowMs = std::llround(now * 1000.0);
    const long long previousMs = std::llround(previousTime * 1000.0);
    const unsigned long elapsed = nowMs > previousMs ? static_cast<unsigned long>(nowMs - previousMs) : 0;

    std::wstring line;
    // The first line has previousTime 0 and gets only a tab, as do lines within the same
    // millisecond.
    if (elapsed != 0 && previousTime > 0.0)
        line = formatString(L"+%lu\t", elapsed);
    else
        line = L"\t";
    line += text;
    stream->writeLine(line);
    // previousTime advances even when no prefix was written, so the next gap is measured from this
    // line.
    previousTime = now;
}

void Logger::closeForCrash()
{
    {
        // The lock is dropped before the copy, and the stream is already deleted, so the copy sees
        // the complete file. A second call finds stream null and copies nothing.
        std::lock_guard<std::mutex> guard(writeLock);
        if (!stream)
            return;
        stream->flush();
        delete stream;
        stream = nullptr;
    }
    copyFile(logFilePath, getCrashLogPath());
}

void Logger::logFunction(const wchar_t* function, const wchar_t* format, ...)
{
    Ixo* engine = getIXO();
    if (!engine || !engine->logger)
        return;
    va_list args;
    va_start(args, format);
    const std::wstring message = formatStringV(format, args);
    va_end(args);
    // The message is formatted first and passed as a "%s" argument, so a percent sign in it is not
    // read as a format directive again.
    engine->logger->log(L"%s(): %s", function, message.c_str());
}

void Logger::warnFunction(const wchar_t* function, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring message = formatStringV(format, args);
    va_end(args);
    const std::wstring line = formatString(L"%s(): %s", function, message.c_str());
    // Standard error is written first and regardless of the engine, so the warning appears even
    // when no log exists.
    std::fprintf(stderr, "%s\n", wideToUtf8(line).c_str());
    Ixo* engine = getIXO();
    if (engine && engine->logger)
        engine->logger->log(L"%s", line.c_str());
}

std::wstring Logger::getCrashLogPath()
{
    return getUserDataFolder() + L"crash." + BUILD_ID + L".log";
}
