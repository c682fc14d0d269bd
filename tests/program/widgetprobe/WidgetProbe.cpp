// The widget probe: the real program (entry module, engine, loader, screen stack) with an
// application object of its own whose game hook pushes one menu screen holding one of every
// widget of the menu framework, each bound to a field of the screen. The program test
// test_menu_widgets.py starts it under Xvfb through the harness, drives it with xdotool and reads
// what it writes.
//
// Every change of a bound field is one line "probe: <what>" in the program's log and, at once
// (the log is written out only at exit), in the record file that VK_PROBE_RECORD names:
//   probe: enter                               the screen became active the first time
//   probe: checkbox=B  probe: mute=B soundVolume=F   (F: the mixer's sound volume, "-" without)
//   probe: spin=N  probe: level=N  probe: colour=N  probe: volume=N soundVolume=F
//   probe: name=TEXT                           the edit box's target string
//   probe: char=C                              a key of the on-screen keyboard (then reset)
//   probe: button=clicked  probe: confirm=clicked  probe: confirmAnswer=N
//   probe: answer=N                            the message box's answer, read on return
//   probe: closed                              the screen was closed; the probe then quits
// The record also holds layout lines (not logged), design coordinates (origin bottom left, y up,
// 800 x 480) as the screen's camera shows them:
//   layout <name> x=X y=Y w=W h=H              a widget's centre and frame size
//   layout box first=X,Y second=X,Y            the buttons of a message box when it opens
//   (a missing button reads -1,-1)

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "Camera.h"
#include "Context.h"
#include "ContextManager.h"
#include "ContextMenuBackground.h"
#include "ContextMessageBox.h"
#include "GUIcharButton.h"
#include "GUIcheckbox.h"
#include "GUIcheckboxApply.h"
#include "GUIeditBox.h"
#include "GUIoptionList.h"
#include "GUIslider.h"
#include "GUIspin.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "Language.h"
#include "Logger.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "MenuContext.h"
#include "Mixer.h"
#include "Skin.h"
#include "TextLabel.h"
#include "WideString.h"

namespace
{
FILE* record = nullptr;

void openRecord()
{
    if (record)
        return;
    const char* path = std::getenv("VK_PROBE_RECORD");
    if (path && *path)
        record = std::fopen(path, "w");
}

void writeRecord(const std::wstring& line)
{
    openRecord();
    if (!record)
        return;
    std::fputs(wideToUtf8(line).c_str(), record);
    std::fputc('\n', record);
    std::fflush(record);
}

// One change: a log line and a record line.
void report(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring text = L"probe: " + formatStringV(format, args);
    va_end(args);
    if (Ixo* ixo = getIXO())
        if (ixo->logger)
            ixo->logger->log(L"%s", text.c_str());
    writeRecord(text);
}

std::wstring mixerVolume()
{
    Ixo* ixo = getIXO();
    if (!ixo || !ixo->audio || !ixo->audio->mixer)
        return L"-";
    return formatString(L"%.3f", static_cast<double>(ixo->audio->mixer->soundVolume.load()));
}

Vector3 designPoint(Context* context, const Vector3& world)
{
    return context->pCamera->worldToScreen(world.x, world.y, world.z);
}

void writeLayout(Context* context, const wchar_t* name, MenuItem* item)
{
    const Vector3 p = designPoint(context, item->position);
    writeRecord(formatString(L"layout %s x=%.1f y=%.1f w=%.1f h=%.1f", name, static_cast<double>(p.x),
                             static_cast<double>(p.y), static_cast<double>(item->pSkin->width),
                             static_cast<double>(item->pSkin->height)));
}

// Watches the top of the screen stack (as the stack's foreground object) and writes where the
// buttons of each message box stand once it is the active screen.
class BoxWatcher : public IxoBase
{
public:
    void tick(double, double) override
    {
        Global* global = getGlobal();
        Context* top = global && global->contextManager ? global->contextManager->top() : nullptr;
        ContextMessageBox* box = dynamic_cast<ContextMessageBox*>(top);
        if (!box || box == lastBox)
        {
            if (!box)
                lastBox = nullptr;
            return;
        }
        lastBox = box;
        writeRecord(L"layout box first=" + buttonPoint(box, box->firstButton) + L" second=" +
                    buttonPoint(box, box->secondButton));
    }

private:
    static std::wstring buttonPoint(ContextMessageBox* box, MenuButton* button)
    {
        if (!button)
            return L"-1,-1";
        const Vector3 p = designPoint(box, button->position);
        return formatString(L"%.1f,%.1f", static_cast<double>(p.x), static_cast<double>(p.y));
    }

    ContextMessageBox* lastBox = nullptr; // the box already written; compared, never followed
};

// The screen: the value widgets in the left column, buttons, the edit box and the on-screen keys
// in the right one.
class ProbeScreen : public MenuContext
{
public:
    ProbeScreen()
    {
        Global* global = getGlobal();
        bDeleteWhenClosed = true;
        pBackground = global->menuBackground;

        TextLabel* title = new TextLabel(0.0f, 236.0f, 0.0f, L"Widget probe", global->fontLarge, 0xFFFFFFFFu);
        title->bShadow = true;
        appendChild(title);

        const float left = -110.0f; // centre of the 256-wide items of the left column
        const float box = -213.0f;  // centre of the 50-wide checkboxes, left edges aligned
        const float right = 250.0f;
        const float rows[6] = {150.0f, 90.0f, 30.0f, -30.0f, -90.0f, -150.0f};

        checkbox = add(new GUIcheckbox(box, rows[0], 0.0f, L"Check", L"A plain checkbox", &bCheck));
        mute = add(new GUIcheckboxApply(box, rows[1], 0.0f, L"Mute", L"Applies the settings at once",
                                        &global->configuration.bMuteAudio));
        spin = add(new GUIspin(left, rows[2], 0.0f, L"Spin", L"0 to 10 in steps of 2", &spinValue, 0, 10, 2));
        level = add(new GUIoptionList(left, rows[3], 0.0f, L"Level", L"Labels from the language", &levelValue,
                                      0, 1, static_cast<int32_t>(TXT_ENUMDIFFICULTY0)));
        colours = {L"Red", L"Green", L"Blue"};
        colour = add(new GUIoptionList(left, rows[4], 0.0f, L"Colour", L"Labels from a list", &colourValue, 0,
                                       2, &colours));
        volume = add(new GUIslider(left, rows[5], 0.0f, L"Volume", L"Sound volume, applied at once",
                                   &global->configuration.soundVolume, 0, 24));

        button = add(new MenuButton(right, rows[0], 0.0f, L"Button", L"A plain button"));
        confirm = add(new MenuButton(right, rows[1], 0.0f, L"Confirm", L"Asks first"));
        confirm->confirmTitle = L"Sure?";
        confirm->confirmText = L"Click the button that asks first?";
        ask = add(new MenuButton(right, rows[2], 0.0f, L"Ask", L"Opens a message box"));
        edit =
            add(new GUIeditBox(right, rows[3], 0.0f, L"Name", L"Type while the pointer is here", &name, 8));
        const wchar_t keys[3] = {L'A', L'B', L'C'};
        for (int i = 0; i < 3; ++i)
        {
            GUIcharButton* key =
                add(new GUIcharButton(right - 85.0f + 85.0f * i, rows[4], 0.0f, std::wstring(1, keys[i]),
                                      L"A key of the on-screen keyboard", &typedKey, keys[i]));
            key->setWidth(80);
            charKeys.push_back(key);
        }
        back = add(new MenuButtonBack(right, rows[5], 0.0f, L"Back", L"Closes the screen"));

        previousMute = global->configuration.bMuteAudio;
        previousVolume = global->configuration.soundVolume;
        previousName = name;
    }

    void onEnter(bool firstTime) override
    {
        MenuContext::onEnter(firstTime);
        if (firstTime)
        {
            writeLayout(this, L"checkbox", checkbox);
            writeLayout(this, L"mute", mute);
            writeLayout(this, L"spin", spin);
            writeLayout(this, L"level", level);
            writeLayout(this, L"colour", colour);
            writeLayout(this, L"volume", volume);
            writeLayout(this, L"button", button);
            writeLayout(this, L"confirm", confirm);
            writeLayout(this, L"ask", ask);
            writeLayout(this, L"edit", edit);
            const wchar_t* keyNames[3] = {L"keyA", L"keyB", L"keyC"};
            for (size_t i = 0; i < charKeys.size(); ++i)
                writeLayout(this, keyNames[i], charKeys[i]);
            writeLayout(this, L"back", back);
            report(L"enter");
        }
        else if (bAsked)
        {
            bAsked = false;
            report(L"answer=%d", static_cast<int>(answer));
        }
    }

    void onLeave(bool closing) override
    {
        MenuContext::onLeave(closing);
        if (!closing)
            return;
        report(L"closed");
        // The finished loader would stay as the only screen: the probe ends with its screen.
        getGlobal()->contextManager->bQuit = true;
    }

    void tickContents(double time, double dt) override
    {
        MenuContext::tickContents(time, dt);
        GameConfiguration& settings = getGlobal()->configuration;
        if (bCheck != previousCheck)
            report(L"checkbox=%d", int(previousCheck = bCheck));
        if (settings.bMuteAudio != previousMute)
        {
            previousMute = settings.bMuteAudio;
            report(L"mute=%d soundVolume=%s", int(previousMute), mixerVolume().c_str());
        }
        if (spinValue != previousSpin)
            report(L"spin=%d", int(previousSpin = spinValue));
        if (levelValue != previousLevel)
            report(L"level=%d", int(previousLevel = levelValue));
        if (colourValue != previousColour)
            report(L"colour=%d", int(previousColour = colourValue));
        if (settings.soundVolume != previousVolume)
        {
            previousVolume = settings.soundVolume;
            report(L"volume=%d soundVolume=%s", int(previousVolume), mixerVolume().c_str());
        }
        if (name != previousName)
        {
            previousName = name;
            report(L"name=%s", name.c_str());
        }
        if (typedKey != 0)
        {
            report(L"char=%s", std::wstring(1, static_cast<wchar_t>(typedKey)).c_str());
            typedKey = 0;
        }
        if (button->wasClicked())
            report(L"button=clicked");
        if (confirm->wasClicked())
            report(L"confirm=clicked");
        if (confirm->confirmAnswer != previousConfirmAnswer)
            report(L"confirmAnswer=%d", int(previousConfirmAnswer = confirm->confirmAnswer));
        if (ask->wasClicked())
            openMessageBox();
        // The value widgets' own clicks are seen through their values; clear the flags.
        for (MenuItem* item : std::initializer_list<MenuItem*>{checkbox, spin, level, colour, volume, back})
            item->wasClicked();
        for (GUIcharButton* key : charKeys)
            key->wasClicked();
    }

private:
    template <class W> W* add(W* widget)
    {
        addNavigable(widget);
        return widget;
    }

    void openMessageBox()
    {
        ContextMessageBox* box = new ContextMessageBox();
        box->title = L"Question";
        box->text = L"Which of the two answers?";
        box->firstLabel = L"Left";
        box->secondLabel = L"Right";
        box->pAnswer = &answer;
        box->build();
        getGlobal()->contextManager->push(box);
        bAsked = true;
    }

    bool bCheck = false;
    int32_t spinValue = 4;
    int32_t levelValue = 0;
    int32_t colourValue = 0;
    std::wstring name = L"Ada";
    int32_t typedKey = 0; // the on-screen keys write here; reset after each report
    int32_t answer = -1;  // the message box's answer cell
    bool bAsked = false;  // a message box of ours is open
    std::vector<std::wstring> colours;

    bool previousCheck = false;
    bool previousMute = false;
    int32_t previousSpin = 4;
    int32_t previousLevel = 0;
    int32_t previousColour = 0;
    int32_t previousVolume = 0;
    int32_t previousConfirmAnswer = -1;
    std::wstring previousName;

    GUIcheckbox* checkbox = nullptr;
    GUIcheckboxApply* mute = nullptr;
    GUIspin* spin = nullptr;
    GUIoptionList* level = nullptr;
    GUIoptionList* colour = nullptr;
    GUIslider* volume = nullptr;
    MenuButton* button = nullptr;
    MenuButton* confirm = nullptr;
    MenuButton* ask = nullptr;
    GUIeditBox* edit = nullptr;
    std::vector<GUIcharButton*> charKeys;
    MenuButtonBack* back = nullptr;
};

class ProbeGlobal : public Global
{
public:
    ~ProbeGlobal() override
    {
        if (contextManager && contextManager->pForeground == &watcher)
            contextManager->pForeground = nullptr;
    }

    void loadResources() override
    {
        contextManager->pForeground = &watcher;
        contextManager->push(new ProbeScreen());
    }

    BoxWatcher watcher;
};
}

Global* createApplicationObject()
{
    return new ProbeGlobal();
}
