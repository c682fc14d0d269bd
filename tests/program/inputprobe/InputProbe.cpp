// The input probe: the engine with the program's own entry-module event handling, running a test
// context instead of the application, and writing down, frame by frame, what the input and the
// pointer router make of real X input. The program tests (test_input*.py) start it under Xvfb
// through the harness, drive it with xdotool and read its record.
//
// Record (VK_PROBE_RECORD names the file; one line per item, fields "key=value" separated by
// spaces, written out at once):
//   frame=N mode=M inputMode=I down=c,c,.. new=C repeat=C typed=T mods=M mouse=dddd
//       pressed=dddd released=dddd wheel=W pointer=x,y,z delta=x,y,z world=x,y,z
//       touches=K t0=S:flags hovered=NAME focused=NAME time=T step=S fd=D
//     one per ticked frame, written from the test context's tick (after the input's update,
//     before the router's update). flags: P pressed, R released, D down, T tapped, G dragging.
//   event=KIND frame=N target=NAME other=NAME
//     an event of the pointer router as its receiver sees it (after the frame line of N).
//   ixomode frame=N old=O new=M
//   inputmode frame=N mode=M
// Names: the probe's targets "a", "b" (over part of a) and "c" (disabled), "router" for events
// the router sends to itself, "-" for none.
//
// Targets, in world units of the context (design point (x, y) is world (x - 400, y - 240)):
//   a: -300..-100 x -140..60      (design 100..300 x 100..300)
//   b: -200..0 x -40..160         (design 200..400 x 200..400), after a, so picked first
//   c: 100..300 x -140..60        (design 500..700 x 100..300), disabled
//
// Drawing: the context clears to dark blue (0, 0, 160) and draws each target as a flat square of
// its colour (a red, b green, c grey) at depth 0 through its camera, with no transform of its
// own. VK_PROBE_CAMERA="dx,dy" moves the camera (position and target) by that many world units,
// which moves both the drawn squares and the pointer's world.
//
// Pacing: 60 frames per second, or VK_PROBE_FPS frames per second (a slow rate lets a test strike
// several keys between two frames). VK_PROBE_INJECT="text": before frame 10 the probe hands each
// character of the text (UTF-8) to the entry module's injectTypedCharacter, all between the same
// two frames.
//
// Control: SIGUSR1 posts a window-focus loss and SIGUSR2 a focus gain as SDL events (Xvfb has no
// window manager to move the focus). Alt+Q or closing the window ends the probe cleanly.

#include <clocale>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <GL/gl.h>
#include <SDL.h>

#include "Camera.h"
#include "Context.h"
#include "EntryEvents.h"
#include "Ixo.h"
#include "IxoBase.h"
#include "IxoInput.h"
#include "ObjectEvent.h"
#include "PointerRouter.h"
#include "Touch.h"
#include "WideString.h"

namespace
{
volatile std::sig_atomic_t focusRequest = 0; // 1 lose, 2 gain; taken by the main loop

void onSignal(int number)
{
    focusRequest = number == SIGUSR1 ? 1 : 2;
}

FILE* record = nullptr;

void writeLine(const std::string& line)
{
    if (!record)
        return;
    std::fputs(line.c_str(), record);
    std::fputc('\n', record);
    std::fflush(record);
}

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* pattern, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

std::string vector(const Vector3& v)
{
    return format("%.3f,%.3f,%.3f", v.x, v.y, v.z);
}

const char* const EVENT_NAMES[] = {"LinkCleared", "TargetNotice", "FocusLost", "FocusGained",
                                   "Click",       "Drag",         "Key",       "PointerMoved"};

int currentFrame()
{
    return getIXO() ? getIXO()->frameNumber : -1;
}

// An object of the probe's world: a rectangle in world units that records the events it gets.
class ProbeTarget : public IxoBase
{
public:
    ProbeTarget(const char* name, float left, float bottom, float right, float top, uint8_t red,
                uint8_t green, uint8_t blue)
        : name(name), left(left), bottom(bottom), right(right), top(top), color{red, green, blue}
    {
    }

    // A flat square in the world plane z = 0, under the projection the context's camera set.
    void render() override
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glColor4ub(color[0], color[1], color[2], 255);
        glBegin(GL_QUADS);
        glVertex3f(left, bottom, 0.0f);
        glVertex3f(right, bottom, 0.0f);
        glVertex3f(right, top, 0.0f);
        glVertex3f(left, top, 0.0f);
        glEnd();
        glColor4ub(255, 255, 255, 255);
        glEnable(GL_TEXTURE_2D);
    }

    bool isUnderPointer() override
    {
        Context* context = IxoBase::findContext(this);
        const Vector3& p = context->pointerWorld;
        return p.x >= left && p.x < right && p.y >= bottom && p.y < top;
    }

    bool onEvent(ObjectEvent& event) override;

    std::string name;
    float left, bottom, right, top; // world units
    uint8_t color[3];
};

std::string nameOf(IxoBase* object)
{
    if (!object)
        return "-";
    if (ProbeTarget* target = dynamic_cast<ProbeTarget*>(object))
        return target->name;
    if (object == getIXO()->pointerRouter)
        return "router";
    return "?";
}

void recordEvent(const ObjectEvent& event)
{
    const char* kind = event.kind >= 0 && event.kind < 8 ? EVENT_NAMES[event.kind] : "?";
    writeLine(format("event=%s frame=%d target=%s other=%s", kind, currentFrame(),
                     nameOf(event.target).c_str(), nameOf(event.other).c_str()));
}

bool ProbeTarget::onEvent(ObjectEvent& event)
{
    recordEvent(event);
    return true;
}

// Hears the events the router sends to itself while nothing has the focus (not the notes of
// its own hover and focus links being cleared).
class RouterListener : public IxoBase
{
public:
    bool onEvent(ObjectEvent& event) override
    {
        if (event.kind == ObjectEvent::LinkCleared)
            return false;
        recordEvent(event);
        return true;
    }
};

std::string touchState(Touch* touch)
{
    if (!touch)
        return "-";
    std::string flags;
    if (touch->bPressed)
        flags += 'P';
    if (touch->bReleased)
        flags += 'R';
    if (touch->bDown)
        flags += 'D';
    if (touch->bTapped)
        flags += 'T';
    if (touch->bDragging)
        flags += 'G';
    return format("%d:%s", touch->state, flags.c_str());
}

std::string buttons(const uint8_t* flags, const uint8_t* previous, int which)
{
    std::string text;
    for (int i = 0; i < IxoInput::MOUSE_BUTTONS; ++i)
    {
        bool on = which == 0   ? flags[i] != 0
                  : which == 1 ? (flags[i] && !previous[i])
                               : (!flags[i] && previous[i]);
        text += on ? '1' : '0';
    }
    return text;
}

class ProbeContext : public Context
{
public:
    void tickContents(double time, double dt) override
    {
        Ixo* ixo = getIXO();
        IxoInput* input = ixo->input;
        std::string down;
        for (int code = 1; code < IxoInput::CODE_COUNT; ++code)
            if (input->keyDown[code])
                down += (down.empty() ? "" : ",") + std::to_string(code);
        PointerRouter* router = ixo->pointerRouter;
        writeLine(format(
            "frame=%d mode=%d inputMode=%d down=%s new=%d repeat=%d typed=%d mods=%d "
            "mouse=%s pressed=%s released=%s wheel=%d pointer=%s delta=%s world=%s "
            "touches=%d t0=%s hovered=%s focused=%s time=%.4f step=%.4f fd=%.6f",
            ixo->frameNumber, ixo->mode, input->inputMode, down.empty() ? "-" : down.c_str(),
            input->getNewKeyPress(), input->getRepeatedKeyPress(), input->typedChar, input->modifiers,
            buttons(input->mouseButtonDown, input->mouseButtonDownPrevious, 0).c_str(),
            buttons(input->mouseButtonDown, input->mouseButtonDownPrevious, 1).c_str(),
            buttons(input->mouseButtonDown, input->mouseButtonDownPrevious, 2).c_str(), input->mouseWheel,
            vector(input->pointerPosition).c_str(), vector(input->pointerDelta).c_str(),
            vector(pointerWorld).c_str(), input->touches.countChildren(),
            touchState(input->getTouch(0)).c_str(), nameOf(router->hoverLink.target).c_str(),
            nameOf(router->focusLink.target).c_str(), contextTime, contextStep, ixo->getFrameDelta()));
        Context::tickContents(time, dt);
    }

    void onIXOmodeChange(int oldMode, int newMode) override
    {
        writeLine(format("ixomode frame=%d old=%d new=%d", currentFrame(), oldMode, newMode));
    }

    void onInputModeChange() override
    {
        writeLine(format("inputmode frame=%d mode=%d", currentFrame(), getIXO()->input->inputMode));
    }
};

void postFocus(bool gain)
{
    SDL_Event event;
    event.type = SDL_ACTIVEEVENT;
    event.active.type = SDL_ACTIVEEVENT;
    event.active.gain = gain ? 1 : 0;
    event.active.state = SDL_APPINPUTFOCUS;
    SDL_PushEvent(&event);
}
}

int main(int, char**)
{
    setlocale(LC_CTYPE, "");
    const char* recordPath = std::getenv("VK_PROBE_RECORD");
    if (!recordPath || !(record = std::fopen(recordPath, "w")))
    {
        std::fprintf(stderr, "VK_PROBE_RECORD must name a writable file\n");
        return 2;
    }
    std::signal(SIGUSR1, onSignal);
    std::signal(SIGUSR2, onSignal);

    Ixo* ixo = new Ixo();
    setIXO(ixo);
    // The application paces its frames once it has applied its settings; the probe has none, so
    // it takes a steady 60 frames per second itself.
    double framesPerSecond = 60.0;
    if (const char* fps = std::getenv("VK_PROBE_FPS"))
        framesPerSecond = std::atof(fps) > 0.0 ? std::atof(fps) : 60.0;
    ixo->frameTimer.reset(1.0 / framesPerSecond);
    const char* inject = std::getenv("VK_PROBE_INJECT");
    ProbeContext* root = new ProbeContext();
    root->clearColor[2] = 160;
    root->clearColor[3] = 255;
    float dx = 0.0f;
    float dy = 0.0f;
    if (const char* camera = std::getenv("VK_PROBE_CAMERA"))
        std::sscanf(camera, "%f,%f", &dx, &dy);
    root->pCamera->position = root->pCamera->position + Vector3(dx, dy, 0.0f);
    root->pCamera->target = root->pCamera->target + Vector3(dx, dy, 0.0f);
    root->appendChild(new ProbeTarget("a", -300.0f, -140.0f, -100.0f, 60.0f, 255, 0, 0));
    root->appendChild(new ProbeTarget("b", -200.0f, -40.0f, 0.0f, 160.0f, 0, 255, 0));
    ProbeTarget* disabled = new ProbeTarget("c", 100.0f, -140.0f, 300.0f, 60.0f, 128, 128, 128);
    disabled->bDisabled = true;
    root->appendChild(disabled);
    RouterListener* listener = new RouterListener();
    ixo->pointerRouter->listener = listener;
    writeLine("started");

    for (;;)
    {
        if (focusRequest)
        {
            postFocus(focusRequest == 2);
            focusRequest = 0;
        }
        bool bQuit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            // The program's own translation, so X events reach the engine as in the program.
            if (EntryEvents::handleEntryEvent(event))
                bQuit = true;
        if (inject && ixo->frameNumber == 9)
        {
            for (wchar_t character : utf8ToWide(inject))
                EntryEvents::injectTypedCharacter(static_cast<int32_t>(character));
            inject = nullptr;
        }
        ixo->frame(root);
        if (bQuit)
            break;
    }

    writeLine("ended");
    ixo->pointerRouter->listener = nullptr;
    delete listener;
    delete root;
    SDL_PauseAudio(1);
    delete ixo;
    setIXO(nullptr);
    std::fclose(record);
    return 0;
}
