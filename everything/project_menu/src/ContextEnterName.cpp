/*
 * Runs the name entry panel. build lays out the panel, the name label and OK, adding a 28-key
 * on-screen keyboard in touch mode, and runs again on each input mode change. tickContents clears
 * typedKey and lets the base tick the widgets so a clicked key can set it. It then edits name with
 * that key or the keyboard's typed character, redraws the label with its blinking caret, and adds
 * the profile on OK or Return.
 */
#include "ContextEnterName.h"

#include <cmath>

#include "FontQuad.h"
#include "GUIcharButton.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuPanel.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "TextLabel.h"
#include "WideString.h"

namespace
{
Sound* popSound()
{
    return static_cast<Sound*>(getResourceManager()->find(L"pop", true));
}

bool touchMode()
{
    IxoInput* input = getIXO()->input;
    // With no input device the page is laid out as for the keyboard.
    return input && input->inputMode == IxoInput::INPUT_MODE_TOUCH;
}

const int BUTTON_WIDTH = 160;
const int KEY_WIDTH = 72;
const float KEY_PITCH_X = 74.0f; // on-screen keys: 7 to a row, rows 50 apart
const float KEY_PITCH_Y = 50.0f;
const int KEYS_PER_ROW = 7;
const int NAME_WIDTH = 600; // a wider name is squeezed to this, x only
const wchar_t CARET[] = L"_";
const wchar_t BACKSPACE_GLYPH[] = {3, 0}; // the font's left-arrow key symbol
}

ContextEnterName::ContextEnterName(int mode)
    : okButton(nullptr), nameLabel(nullptr), typedKey(0), appendAtEnd(true)
{
    // Any nonzero mode lets Escape close the page.
    bEscapeCloses = mode != 0;
    bDeleteWhenClosed = true;
    // Arrow keys belong to the name here, not to the pointer.
    bNavigationEnabled = false;
    popSound()->play();
    build();
}

ContextEnterName::~ContextEnterName() {}

void ContextEnterName::build()
{
    // Clearing every child first lets build run again without doubling the widgets; the pointers
    // are reset because their widgets are gone.
    releaseAllChildren();
    okButton = nullptr;
    nameLabel = nullptr;

    Global* global = getGlobal();
    const bool touch = touchMode();
    const float panelHeight = touch ? 400.0f : 256.0f;
    const float labelY = touch ? 150.0f : 50.0f;
    const float okY = touch ? -150.0f : -80.0f;

    appendChild(new MenuPanel(0.0f, 0.0f, 0.0f, languageText(TXT_ENTERYOURNAME), 640.0f, panelHeight, true));

    nameLabel = new TextLabel(0.0f, labelY, 0.0f, L"", global->fontLarge, 0xFFFFFFFFu);
    nameLabel->bShadow = false;
    nameLabel->alignFlags = 0;
    appendChild(nameLabel);

    okButton = new MenuButton(0.0f, okY, 0.0f, languageText(TXT_OK), L"");
    okButton->setWidth(BUTTON_WIDTH);
    addNavigable(okButton);

    if (!touch)
        return;

    // Rows of seven: for example i = 9 is column 2 of row 1, x = 2 * 74 - 222 = -74, y = 0. The
    // last row holds letters 21 to 25 at y = -100, and space and backspace fill its columns 5 and
    // 6 at 148 and 222.
    for (int i = 0; i < 26; ++i)
    {
        const float x = static_cast<float>(i % KEYS_PER_ROW) * KEY_PITCH_X - 222.0f;
        const float y = 50.0f - static_cast<float>(i / KEYS_PER_ROW) * KEY_PITCH_Y;
        GUIcharButton* key =
            new GUIcharButton(x, y, 0.0f, formatString(L"%c", L'a' + i), L"", &typedKey, L'a' + i);
        key->setWidth(KEY_WIDTH);
        addNavigable(key);
    }
    GUIcharButton* space = new GUIcharButton(148.0f, -100.0f, 0.0f, L" ", L"", &typedKey, L' ');
    space->setWidth(KEY_WIDTH);
    addNavigable(space);
    GUIcharButton* backspace =
        new GUIcharButton(222.0f, -100.0f, 0.0f, BACKSPACE_GLYPH, L"", &typedKey, BACKSPACE);
    backspace->setWidth(KEY_WIDTH);
    addNavigable(backspace);
}

void ContextEnterName::onInputModeChange()
{
    MenuContext::onInputModeChange();
    build();
}

void ContextEnterName::tickContents(double time, double dt)
{
    // Cleared before the base ticks, so a nonzero value means an on-screen key was pressed in this
    // frame, and it takes precedence over the typed character.
    typedKey = 0;
    MenuContext::tickContents(time, dt);

    IxoInput* input = getIXO()->input;
    const int32_t key = typedKey != 0 ? typedKey : (input ? input->typedChar : 0);

    // Backspace on an empty name does nothing, not even the sound.
    if (key == BACKSPACE)
    {
        if (!name.empty())
        {
            popSound()->playPitched(2.0f);
            if (appendAtEnd)
                name.pop_back();
            else
                name.erase(0, 1);
        }
    }
    else if (key > 31 && key != DELETE && static_cast<int>(name.size()) < MAX_NAME)
    {
        popSound()->play();
        if (appendAtEnd)
            name.push_back(static_cast<wchar_t>(key));
        else
            name.insert(name.begin(), static_cast<wchar_t>(key));
    }

    // The name with its caret stays centred: the caret's width always counts.
    Global* global = getGlobal();
    nameLabel->text = name;
    // Scale is reset before fitting, so the previous frame's squeeze does not compound. The width
    // is then measured at the fitted scale with the caret included.
    nameLabel->scale = Vector3(1.0f, 1.0f, 1.0f);
    nameLabel->fitToWidth(NAME_WIDTH, false);
    const float width =
        nameLabel->scale.x * global->fontLarge->getTextExtents(name + CARET, false, nullptr).x;
    nameLabel->alignFlags = appendAtEnd ? 0 : FontQuad::ALIGN_RIGHT;
    // Appending, the left-aligned text starts at -width/2; prepending, the right-aligned text ends
    // at width/2, so either way it is centred.
    nameLabel->position.x = appendAtEnd ? -width / 2.0f : width / 2.0f;
    nameLabel->updateVisuals();

    // Four blinks a second on this screen's clock.
    if (static_cast<long long>(std::trunc(contextTime * 8.0)) % 2 == 0)
        nameLabel->text = appendAtEnd ? name + CARET : CARET + name;

    // The profile gets the trimmed copy, while name keeps its blanks for further typing.
    std::wstring trimmed = name;
    trim(trimmed);
    okButton->bInactive = trimmed.empty();
    if (!trimmed.empty() && (okButton->wasClicked() || key == RETURN))
    {
        global->profiles.addProfile(trimmed);
        bFinished = true;
    }
}

void ContextEnterName::renderContents()
{
    // The context below is drawn first so the panel appears over it.
    if (Context* below = static_cast<Context*>(prev))
        below->renderFrame();
    MenuContext::renderContents();
}
