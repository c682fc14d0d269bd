// The program's entry: the SDL event loop, one engine frame per pass, and the two top-level
// objects, the engine and the application object, built on the first pass (and again after a
// restart) and deleted at exit, the application object first. The events themselves are
// translated by EntryEvents.

#include <clocale>
#include <cstring>
#include <string>

#include <malloc.h>

#include <SDL.h>

#include "ContextManager.h"
#include "EntryEvents.h"
#include "Global.h"
#include "Ixo.h"
#include "Logger.h"
#include "Platform.h"
#include "WebBrowser.h"
#include "WideString.h"

namespace
{
// Deletes the application object, then the engine, with the audio device paused so that its
// callback does not run while they are taken down.
void deleteTopLevelObjects()
{
    SDL_PauseAudio(1);
    delete getGlobal();
    setGlobal(nullptr);
    delete getIXO();
    setIXO(nullptr);
}

// One frame step; false when the root context asks to quit.
bool createIXO()
{
    if (!getIXO())
    {
        Ixo* ixo = new Ixo();
        setIXO(ixo);
        setGlobal(createApplicationObject());
        getGlobal()->initPreLoader();
        LOG_FUNCTION(L"createIXO", L"Entering game loop.");
    }

    ContextManager* root = getGlobal()->contextManager;
    getIXO()->frame(root);
    if (root && root->bQuit)
        return false;

    if (bRestartRequested)
    {
        deleteTopLevelObjects();
        bRestartRequested = false;
    }
    return true;
}

// Loading is a stream of large buffers made and dropped: archive entries, decoded pictures (some
// decoded on other threads) and the renderer's texture storage. Kept in one heap and never handed
// back to the system, each freed buffer serves the next one instead of fresh pages, each of which
// costs a page fault on first touch. Set before any thread starts.
void tuneAllocator()
{
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

void exitApplication()
{
    if (!getGlobal())
        return;
    std::wstring address = getGlobal()->exitAddress;
    deleteTopLevelObjects();
    startWebBrowser(address);
}
}

int main(int argc, char** argv)
{
    // Only the character type follows the user's locale: the configuration files rely on "."
    // decimals, so LC_NUMERIC stays "C".
    setlocale(LC_CTYPE, "");
    tuneAllocator();
    storeCommandLine(argc, argv);

    catchHangup();

    for (;;)
    {
        bool bQuitRequested = false;
        SDL_Event event;
        if (takeHangup())
        {
            // The path of SDL's quit event, which is what SIGTERM becomes.
            SDL_Event quit;
            std::memset(&quit, 0, sizeof quit);
            quit.type = SDL_QUIT;
            bQuitRequested = EntryEvents::handleEntryEvent(quit);
        }
        while (SDL_PollEvent(&event))
            if (EntryEvents::handleEntryEvent(event))
                bQuitRequested = true;

        if (!createIXO() || bQuitRequested)
            break;
    }

    exitApplication();
    return 0;
}
