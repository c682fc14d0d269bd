#include "ErrorManager.h"

#include <cstdarg>

#include <pthread.h>

#include <SDL.h>

#include "ClassInfo.h"
#include "FileManager.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "Platform.h"
#include "SaveWriter.h"

static ClassInfo errorManagerClass(L"ErrorManager", nullptr, nullptr);

namespace
{

// Serialises the fatal path: the first thread to fail owns it until the process ends; another
// thread that fails meanwhile (the audio callback) waits here for good. Statically initialised,
// so it works before and after every constructor and destructor of the program.
pthread_mutex_t fatalLock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
int fatalDepth = 0; // entries of the owning thread; guarded by fatalLock

void logError(Logger* logger, const wchar_t* text)
{
    // The text goes in as an argument, so a '%' in it reaches the log verbatim.
    if (logger)
        logger->log(L"%s(): %s", L"error", text);
}

} // namespace

ClassInfo* ErrorManager::staticClass()
{
    return &errorManagerClass;
}

ClassInfo* ErrorManager::getClass() const
{
    return &errorManagerClass;
}

ErrorManager::ErrorManager()
{
    Ixo* engine = getIXO();
    if (engine && engine->logger)
        engine->logger->log(L"%s(): %s", L"ErrorManager", L"Starting...");
}

ErrorManager::~ErrorManager() {}

void ErrorManager::error(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring message = formatStringV(format, args);
    va_end(args);

    Ixo* engine = getIXO();
    handleFatal(message, engine, engine ? engine->logger : nullptr);
}

void ErrorManager::handleFatal(const std::wstring& message, Ixo* engine, Logger* logger)
{
    pthread_mutex_lock(&fatalLock);
    if (++fatalDepth > 1)
    {
        // A fatal error while this thread handles one (the screenshot or the display change
        // failed): keep the crash record and leave, without touching the display again.
        logError(logger, message.c_str());
        logError(logger, L"Forced exit.");
        if (logger)
            logger->closeForCrash();
        exitProcess();
    }

    logError(logger, message.c_str());

    if (engine)
    {
        // The writer's work (compressing, writing, renaming) raises no fatal error and takes no
        // lock of this path, so waiting for it cannot deadlock.
        if (engine->fileManager)
            engine->fileManager->saveWriter().finish();
        engine->bShutdownInProgress = true;
        if (engine->input)
        {
            SDL_WM_GrabInput(SDL_GRAB_OFF);
            SDL_ShowCursor(SDL_ENABLE);
        }
        if (IxoGraphics* graphics = engine->graphics)
        {
            graphics->saveScreenshot(getCrashScreenshotPath());
            if (graphics->bFullScreen)
            {
                // Leave the player on a desktop, not on a dead full-screen display.
                graphics->bFullScreen = false;
                graphics->restorePresentation(true);
            }
            // The device's own fatal-error hook would be called here; it does nothing.
        }
    }

    printError(message);
    logError(logger, L"Forced exit.");
    if (logger)
        logger->closeForCrash();
    exitProcess();
}

std::wstring ErrorManager::formatAssertion(const std::wstring& error, const char* statement,
                                           const char* function, const char* sourcePath, int line)
{
    return formatString(L"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", error.c_str(),
                        utf8ToWide(statement ? statement : "").c_str(),
                        utf8ToWide(function ? function : "").c_str(),
                        extractFileName(utf8ToWide(sourcePath ? sourcePath : "")).c_str(), line);
}

std::wstring ErrorManager::formatFatal(const std::wstring& error, const char* function,
                                       const char* sourcePath, int line)
{
    return formatString(L"Error: %s\n Function: %s()\n File: %s\n Line: %d", error.c_str(),
                        utf8ToWide(function ? function : "").c_str(),
                        extractFileName(utf8ToWide(sourcePath ? sourcePath : "")).c_str(), line);
}

void ErrorManager::assertionFailed(const std::wstring& error, const char* statement, const char* function,
                                   const char* sourcePath, int line)
{
    // Passed as the argument of "%s", so the text is never read as a format.
    ErrorManager::error(L"%s", formatAssertion(error, statement, function, sourcePath, line).c_str());
}

void ErrorManager::assertionFailed(const std::wstring& error, const wchar_t* statement, const char* function,
                                   const char* sourcePath, int line)
{
    assertionFailed(error, wideToUtf8(statement ? statement : L"").c_str(), function, sourcePath, line);
}

void ErrorManager::fatal(const char* function, const char* sourcePath, int line, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring message = formatStringV(format, args);
    va_end(args);
    ErrorManager::error(L"%s", formatFatal(message, function, sourcePath, line).c_str());
}

std::wstring ErrorManager::getGLErrorName(uint32_t code)
{
    switch (code)
    {
    case 0:
        return L"GL_NO_ERROR";
    case 0x500:
        return L"GL_INVALID_ENUM";
    case 0x501:
        return L"GL_INVALID_VALUE";
    case 0x502:
        return L"GL_INVALID_OPERATION";
    case 0x503:
        return L"GL_STACK_OVERFLOW";
    case 0x504:
        return L"GL_STACK_UNDERFLOW";
    case 0x505:
        return L"GL_OUT_OF_MEMORY";
    default:
        return L"Unknown error.";
    }
}

std::wstring ErrorManager::getCrashScreenshotPath()
{
    return getUserDataFolder() + L"crash." + BUILD_ID + L".jpg";
}
