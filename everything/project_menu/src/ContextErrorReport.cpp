#include "ContextErrorReport.h"

#include <sys/stat.h>

#include "ContextMenuBackground.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "InputCodes.h"
#include "Language.h"
#include "MenuButtonBack.h"
#include "Platform.h"
#include "TextLabel.h"
#include "WideString.h"

namespace
{
bool existsOnDisk(const std::wstring& path)
{
    struct stat info;
    return stat(wideToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool newlyPressed(const IxoInput* input, int32_t code)
{
    return code > 0 && code < IxoInput::CODE_COUNT && input->keyDown[code] && !input->keyDownPrevious[code];
}
}

ContextErrorReport::ContextErrorReport()
{
    bDeleteWhenClosed = true;
    bEscapeCloses = true;
    Global* application = getGlobal();
    pBackground = application->menuBackground;

    Language* language = getIXO()->language;
    TextLabel* title = new TextLabel(0.0f, static_cast<float>(bottomEdge), 0.0f,
                                     language->getText(TXT_ERRORREPORTTITLE), application->fontLarge, 0xFFFFFFFFu);
    title->alignFlags |= 0x10;      // raised by half the font height
    appendChild(title);

    message = new TextLabel(0.0f, 0.0f, 0.0f, language->getText(TXT_ERRORREPORTINTRO1), application->fontMedium,
                            0xFFFFFFFFu);
    message->alignFlags |= 0x10;    // centred on the screen's middle line
    appendChild(message);

    okButton = new MenuButtonBack(0.0f, static_cast<float>(-bottomEdge), 0.0f, language->getText(TXT_OK), L"");
    okButton->setWidth(160);
    addNavigable(okButton);
}

ContextErrorReport::~ContextErrorReport()
{
}

void ContextErrorReport::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);
    Ixo* ixo = getIXO();
    IxoInput* input = ixo ? ixo->input : nullptr;
    if (!input || bFinished)
        return;
    // A player who meets this screen unprepared clicks or presses what the game usually takes:
    // every one of those closes it, not only Escape and the OK button.
    bool bClose = input->isMouseButtonPressed(0) || newlyPressed(input, DIK_RETURN) ||
                  newlyPressed(input, DIK_NUMPADENTER);
    const GameConfiguration& configuration = getGlobal()->configuration;
    for (int32_t player = 0; player < GameConfiguration::PLAYERS; ++player)
    {
        bClose = bClose || newlyPressed(input, configuration.keys[GameConfiguration::KEY_FIRE][player]) ||
                 newlyPressed(input, configuration.joystickFire[player]);
    }
    if (bClose)
        bFinished = true;
}

bool ContextErrorReport::reportExists()
{
    std::wstring base = getUserDataFolder() + L"crash." + BUILD_ID;
    return existsOnDisk(base + L".log") || existsOnDisk(base + L".mdmp");
}
