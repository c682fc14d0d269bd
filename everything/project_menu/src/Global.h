#ifndef GLOBAL_H
#define GLOBAL_H

#include <cstdint>
#include <string>

class ContextManager;
class IxoBase;

// Stand-in for the application object: owns the screen stack and the resource node; settings, profiles, fonts and themes come later.
// Exactly one exists at a time; the game derives GameGlobal from it.
class Global
{
public:
    Global();
    virtual ~Global();
    // The game's hook: looks up its resources once and pushes its first screens.
    virtual void loadResources() = 0;

    // Start-up before the loader, called once right after construction: checks the class
    // registry and creates the resource node and the screen stack.
    void initPreLoader();

    ContextManager* contextManager;     // the root context handed to the engine frame; owned
    IxoBase* resourceNode;              // parent of every named resource; owned
    std::wstring exitAddress;           // web address opened in a browser after the main loop
    int32_t highlightedHighscoreRow;    // 0..9, -1 for none

private:
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;
};

// The application accessor: the application object, or null while none exists.
Global* getGlobal();
void setGlobal(Global* global);

// Creates the application object. Defined by the game, so that neither the engine nor the menus
// name the game's classes.
Global* createApplicationObject();

// Raised (with the engine's defaultLanguage set to -1) to have the main loop delete and rebuild
// the engine and the application object between two passes; only the main loop clears it.
extern bool bRestartRequested;

#endif
