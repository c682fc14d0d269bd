#ifndef CONSOLE_H
#define CONSOLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "Context.h"

// The drop-down debug console: every printed line (the history) and one input line, drawn in the
// built-in debug font over the whole screen while it is open. The frame loop ticks and renders
// it after the root context, apart from the screen stack, so it overlays every screen. It opens
// only while the engine's debug features are unlocked (Left Shift + grave toggles it).
//
// Commands, tried in this order; the keyword must begin the line, a blank may or may not follow
// it, and text after the value is ignored:
//   "debug %d"      the engine's debugLevel (bit mask of the debug overlays)
//   "fps %lf"       resets the frame pacer with that frame period in seconds (not a rate)
//   "fontcache %d"  the video device's bEnableFontCache (non-zero: on)
//   "rel %d"        the engine's bReleaseMode; "rel 1" locks the toggle, so the console stays
//                   open and takes commands until "rel 0"
//   "crash"         a fatal error "Crash requested."
//   "crash2"        ends the process at once, without the fatal-error path
//   ""              nothing
// Any other line prints "Unknown command: <line>".
class Console : public Context
{
public:
    Console();
    ClassInfo* getClass() const override;
    ~Console() override;

    static ClassInfo* staticClass();

    // The viewport may have changed size: the camera is placed again.
    void onPresentationRestored() override;
    // The toggle, typed characters and Page Up / Page Down scrolling; the arguments are unused.
    void tickContents(double time, double dt) override;
    // The input line at the bottom left and the history above it, while open.
    void renderContents() override;
    virtual void executeCommand(const std::wstring& line);

    // printf-style wide format; appends one line to the engine's console (and logs it as
    // "> <line>"). Without a console the line is only logged.
    static void print(const wchar_t* format, ...);
    // The same for one formatted line.
    void printLine(const std::wstring& line);

    std::vector<std::wstring> history; // every printed line, oldest first; never trimmed
    int32_t viewLine;                  // index of the history line right above the input; -1 none
    std::wstring inputLine;            // the command being typed
    bool bOpen;                        // shown, and taking typed characters
    int32_t visibleLines;              // history lines drawn: visibleLines + 1 at most

private:
    // One world unit at depth 0 is one viewport pixel, with the origin at the centre.
    void placeCamera();
};

#endif
