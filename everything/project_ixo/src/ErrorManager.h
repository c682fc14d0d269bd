#ifndef ERRORMANAGER_H
#define ERRORMANAGER_H

#include <cstdint>
#include <string>

class ClassInfo;
class Ixo;
class Logger;

// Handles every fatal error and failed assertion: logs the message, leaves display and input
// usable, saves the crash copies, prints the message and ends the process with status 255.
// The fatal routine keeps no state of the object, so it works before the ErrorManager exists.
class ErrorManager
{
public:
    ErrorManager();
    virtual ClassInfo* getClass() const;
    virtual ~ErrorManager();

    static ClassInfo* staticClass();

    // printf-style wide format and arguments; never returns. Fatal sites pass one of the two
    // fatal formats, which the macros below build.
    [[noreturn]] static void error(const wchar_t* format, ...);

    // The fatal sequence for a formatted message. error() passes the engine and its logger;
    // either may be null. A save handed to the engine's save writer is let finish first (its
    // failure reported), so that what the player has won is not lost with the process. A fatal
    // error raised while one is being handled on the same thread only logs its message and
    // "Forced exit.", writes the crash copy and exits; other threads wait until the first one has
    // ended the process.
    [[noreturn]] static void handleFatal(const std::wstring& message, Ixo* engine, Logger* logger);

    // "Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d"
    static std::wstring formatAssertion(const std::wstring& error, const char* statement,
                                        const char* function, const char* sourcePath, int line);
    // "Error: %s\n Function: %s()\n File: %s\n Line: %d"
    static std::wstring formatFatal(const std::wstring& error, const char* function, const char* sourcePath,
                                    int line);

    // Helpers behind the macros below.
    [[noreturn]] static void assertionFailed(const std::wstring& error, const char* statement,
                                             const char* function, const char* sourcePath, int line);
    [[noreturn]] static void assertionFailed(const std::wstring& error, const wchar_t* statement,
                                             const char* function, const char* sourcePath, int line);
    [[noreturn]] static void fatal(const char* function, const char* sourcePath, int line,
                                   const wchar_t* format, ...);

    // The name of an OpenGL error code; "Unknown error." for codes outside the table.
    static std::wstring getGLErrorName(uint32_t code);

    static std::wstring getCrashScreenshotPath(); // per-user folder + "crash.BrenqWelkodemo.jpg"

private:
    ErrorManager(const ErrorManager&) = delete;
    ErrorManager& operator=(const ErrorManager&) = delete;
};

// Fatal sites. Each ends the process through ErrorManager in its fixed format, with the site's
// function name and its source file name without folders.

// ASSERT(expression): "Assertion failed." with the expression's source text.
#define ASSERT(expression)                                                                                   \
    do                                                                                                       \
    {                                                                                                        \
        if (!(expression))                                                                                   \
            ErrorManager::assertionFailed(L"Assertion failed.", #expression, __FUNCTION__, __FILE__,         \
                                          __LINE__);                                                         \
    } while (0)

// ASSERTION_FAILED(error, statement): the assertion format with another error text, such as
// SDL's own error string, and the statement as a wide literal.
#define ASSERTION_FAILED(error, statement)                                                                   \
    ErrorManager::assertionFailed((error), (statement), __FUNCTION__, __FILE__, __LINE__)

// FATAL_ERROR(format, ...): a fatal error whose message is formatted like formatString.
#define FATAL_ERROR(...) ErrorManager::fatal(__FUNCTION__, __FILE__, __LINE__, __VA_ARGS__)

#endif
