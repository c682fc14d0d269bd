#ifndef LOADER_H
#define LOADER_H

#include <cstdint>
#include <string>

#include "Context.h"

class GUIprogressBar;
class IxoBase;
class Texture;

// The start-up screen: the first context of the screen stack. It runs the fixed table of 134
// loading steps (Loader.cpp), as many per frame as fit in 0.25 s of the game clock, behind a
// progress bar that shows only while the setting bEnableDelayedLoad is off. The steps create and
// name every shared resource (music, textures with their skins, sounds, fonts), apply the stored
// settings, start the menu music, choose the language and end with Global::initPostLoader.
//
// Waiting: the stack ticks only its top screen, so while the language selection that step 123
// may push covers the Loader no step runs. The Loader then stays finished at the bottom of the
// stack; its removal after the last screen above it empties the stack and ends the program.
//
// Not a registered class: its class record is Context's.
class Loader : public Context
{
public:
    Loader();
    ~Loader() override;

    // The per-frame step driver; the arguments are not used (the context's own clock is).
    void tickContents(double time, double dt) override;

    // countOnly: the number of steps (134), nothing done. Otherwise performs the step numbered
    // nextStep (step 0 loads nothing) and returns the number of the following one; after the
    // last step it does nothing and returns 134.
    int loadStuff(bool countOnly);

    // Mounts the font archive of codePage (the current language's when empty), registers the
    // glyph sheets "<base>1".., the extra sheets "<base>Extra1".. and the code page's
    // "<codePage>.codepointLUT" once. Without a first sheet it falls back to code page "1252";
    // none there either is fatal.
    void fontRes(const std::wstring& textureBaseName, const std::wstring& pathPrefix,
                 const std::wstring& fontFileName, const std::wstring& codePage);
    // Builds and registers a SoundGroup of the registered sounds "<soundBaseName>1", "2", ... up
    // to the first missing number; at least one must exist.
    void soundGroupRes(const std::wstring& groupName, const std::wstring& soundBaseName, double minInterval);

    static constexpr int STEP_COUNT = 134;

    GUIprogressBar* pProgressBar; // a child of the Loader, deleted with it; not owned through this
    int32_t numSteps;             // loadStuff(true), taken at construction
    bool bYieldAfterStep;         // the frame's work ends after the next step
    int32_t nextStep;             // the step that the next loadStuff(false) performs

private:
    // Step 123: the single-language build's language, or the checks of every enabled language
    // and the choice by the stored index, by detection or by the selection screen.
    void setUpLanguage();
    // Steps 129 to 132: builds one font from its registered sheets and registers it.
    void buildFont(int index);

    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;
};

// Named resources of the application object. registerResource makes object the last child of
// the application object's resource node (which owns it from then on) and names it; a name
// already taken is fatal.
void registerResource(const std::wstring& name, IxoBase* object);
// As registerResource, then every skin of the texture under "<name>:<index>" from 0.
void registerTexture(const std::wstring& name, Texture* texture);
// The main data archive: the program's folder, "BrenqWelkodemo" and ".dat".
std::wstring getMainArchivePath();

#endif
