#ifndef IXO_H
#define IXO_H

#include <cstdint>
#include <string>

#include "BasicLink.h"
#include "FrameTimer.h"
#include "FrameStatistics.h"

class ClassInfo;
class Logger;
class MemoryIniFile;
class ErrorManager;
class IxoInput;
class IxoGraphics;
class IxoAudio;
class IxoNetwork;
class FileManager;
class ResourceManager;
class TimeKeeper;
class Console;
class FontGDI;
class PointerRouter;
class Language;
class IxoBase;
class Context;
union SDL_Event;

// Engine modes, changed one step at a time by Ixo::changeIXOmode.
enum
{
    IXO_MODE_PRESENTATION_LOST = 1, // the display must be set up again before anything is drawn
    IXO_MODE_INACTIVE = 2,          // the window has no input focus
    IXO_MODE_OK = 3                 // running
};

// The engine object: exactly one exists while the program runs. It builds the engine parts in a
// fixed order, reads both configuration files, owns the registry of live objects and runs the frame.
class Ixo
{
public:
    Ixo();
    // An engine without parts, window or configuration: the accessor is set and every member has
    // its initial value. Tests drive the frame loop and the mode changes with it.
    struct WithoutParts
    {
    };
    explicit Ixo(WithoutParts);
    virtual ClassInfo* getClass() const;
    virtual ~Ixo();

    static ClassInfo* staticClass();

    // One pass of the engine; root may be null.
    void frame(Context* root);
    // Moves the engine mode to target one step at a time, telling every device and live object.
    void changeIXOmode(int target);
    // Logs SDL_ACTIVEEVENT details and hands every event to the input.
    void sdlOnEvent(const SDL_Event& event);
    // Lets the devices write their settings, then saves the user configuration file.
    void saveUserConfig();
    // Asks every live object to release what it can; nothing in the program raises it.
    void onLowMemoryWarning();

    double getFrameTime() const;       // the pacer's current deadline, seconds of the game clock
    double getFrameDelta() const;      // the pacer's current period as seen by the game, seconds
    float getAverageFrameTime() const; // milliseconds of busy time per ticked frame

    // Enters an object into the registry of live objects; it leaves by itself when destroyed.
    void registerObject(IxoBase* object);

    // Calls notify(object) for every live registered object, oldest first. A notified object
    // may delete itself or any other object: the walk steps past every entry that leaves.
    void forEachRegistered(void (*notify)(IxoBase* object, void* context), void* context);
    template <typename Hook> void forEachRegistered(Hook hook)
    {
        forEachRegistered([](IxoBase* object, void* context) { (*static_cast<Hook*>(context))(object); },
                          &hook);
    }

    // Owned parts, null before construction and after deletion.
    Logger* logger;
    MemoryIniFile* userConfig; // the user configuration, saved at shutdown
    ErrorManager* errorManager;
    IxoInput* input;
    IxoGraphics* graphics;
    IxoAudio* audio;
    IxoNetwork* network;
    FileManager* fileManager;
    ResourceManager* resourceManager;
    TimeKeeper* timeKeeper;
    Console* console;
    FrameTimer frameTimer; // the frame pacer
    FontGDI* fontGDI;
    PointerRouter* pointerRouter;
    Language* language;

    bool bReleaseMode;             // debug features locked (debugCode differs from debugAccessCode)
    int32_t debugLevel;            // bit mask of debug overlays; 0 in release mode
    int32_t defaultLanguage;       // setting: language index, -2 detect, -1 ask
    bool bTickWhilePaused;         // setting: keep ticking while the window is inactive
    double maxFrameDuration;       // setting: longest step a Context takes per frame, seconds
    double frameRate;              // frames per second measured over the last frame interval
    bool bShutdownInProgress;      // raised by a fatal error; mode changes are ignored then
    int32_t singleLanguage;        // static setting
    std::wstring languageMask;     // static setting
    bool bHoliday;                 // static setting; nothing acts on it
    int32_t ditherDepth;           // static setting
    int32_t hq2x;                  // static setting: 2 selects the double-resolution data
    uint32_t highscoreDigestKey;   // static setting: keys the digest of signed Hall-of-Fame entries
    uint32_t scoreUploadDigestKey; // static setting: keys the digest of the score-upload record
    int32_t debugAccessCode;       // static setting: the user configuration's debugCode unlocks
                                   // the debug features when it holds this value
    bool bEnableDelayedLoad;       // setting: resources check at construction, load at first use
    bool bHasFocus;                // the window has input focus
    bool bResetPresentation;       // the video mode must change; consumed at the end of a frame
    int32_t frameNumber;           // counts tick passes only
    int32_t fontScalingSwitch;     // 1, never changed; fonts scale by the display only while 0

    // Per-frame counters, zeroed at the start of every frame that gets past the mode handling.
    int32_t statRenderablesConsidered;
    int32_t statRenderablesVisible;
    int32_t statVertices;
    int32_t statTexturesUsed;
    int32_t statTexelsUsed;
    int32_t statCollisions;
    int32_t statVBufferWrites;
    int32_t statUpdateVisuals;
    int32_t statInvXforms;
    FrameStatistics statistics; // time stamps, rates and the history rings of ticked frames

    double previousFrameEndTime; // seconds of the game clock; 0 before the first ticked frame
    double totalBusyTime;        // seconds of work over all ticked frames
    BasicLink registry;          // OwnerLink entries of every live IxoBase, oldest first
    Context* currentContext;     // the Context being ticked or rendered, not owned
    int32_t mode;                // engine mode, IXO_MODE_*

    // Reads the engine's section of the user configuration, each number kept to its working
    // range (MemoryIniFile::readDoubleInRange). Run by the constructor.
    void readEngineSettings();

private:
    void zeroFrameCounters();
    void readStaticConfiguration();
    void takeScreenshot();
    void applyGLErrorPolicy(uint32_t error);

    Ixo(const Ixo&) = delete;
    Ixo& operator=(const Ixo&) = delete;
};

// The engine accessor: the one engine object, or null while none exists.
Ixo* getIXO();
void setIXO(Ixo* ixo);

#endif
