/*
 * A developer console run as a context. Shift plus grave toggles it outside release mode, typed
 * characters build an input line, Enter runs the line as a command, and Page Up and Page Down
 * scroll the history. Lines arrive through print, which goes to the program's console or else the
 * log, and through printLine, which also logs them. placeCamera sets one world unit per viewport
 * pixel.
 */
#include "Console.h"

#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cwchar>

#include "Camera.h"
#include "ClassInfo.h"
#include "ErrorManager.h"
#include "FontGDI.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Logger.h"
#include "ScreenRect.h"
#include "WideString.h"

// No factory is given, so a Console cannot be created from its class record.
static ClassInfo consoleClass(L"Console", Context::staticClass(), nullptr);

namespace
{
const uint32_t WHITE = 0xFFFFFFFFu;

// The keyword must begin the line; blanks before the number are skipped, none included. An
// out-of-range number does not match.
bool scanInt(const std::wstring& line, const wchar_t* keyword, int& value)
{
    const std::wstring start(keyword);
    int64_t number = 0;
    if (line.compare(0, start.size(), start) != 0 ||
        !parseDecimal(line.substr(start.size()), INT32_MIN, INT32_MAX, number))
        return false;
    // The cast keeps the value, because parseDecimal was held to the int32 range.
    value = static_cast<int>(number);
    return true;
}

bool scanDouble(const std::wstring& line, const wchar_t* format, double& value)
{
    // A blank in the format matches any run of blanks, including none, so "fps30" also matches;
    // characters after the number are ignored.
    return std::swscanf(line.c_str(), format, &value) == 1;
}
}

ClassInfo* Console::staticClass()
{
    return &consoleClass;
}

ClassInfo* Console::getClass() const
{
    return &consoleClass;
}

Console::Console() : viewLine(-1), bOpen(false), visibleLines(40)
{
    LOG_FUNCTION(L"Console", L"Starting console...");
    placeCamera();
}

Console::~Console() {}

void Console::placeCamera()
{
    Ixo* ixo = getIXO();
    IxoGraphics* graphics = ixo ? ixo->graphics : nullptr;
    // Without a camera, or with a viewport of no positive width, nothing changes; this also keeps
    // the division below away from zero.
    if (!pCamera || !graphics || graphics->viewportWidth <= 0)
        return;
    const int32_t w = graphics->viewportWidth;
    const int32_t h = graphics->viewportHeight;
    // At depth -w/2 the frustum spans w across the z = 0 plane, and a ratio of h/w spans h up and
    // down; a 1024 x 768 viewport gives z -512 and ratio 0.75.
    pCamera->position = Vector3(0.0f, 0.0f, -static_cast<float>(w / 2));
    pCamera->target = Vector3(0.0f, 0.0f, 0.0f);
    pCamera->aspectRatio = static_cast<float>(h) / static_cast<float>(w);
}

void Console::onPresentationRestored()
{
    Context::onPresentationRestored();
    placeCamera();
}

void Console::print(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring line = formatStringV(format, args);
    va_end(args);
    Ixo* ixo = getIXO();
    if (ixo && ixo->console)
    {
        ixo->console->printLine(line);
        return;
    }
    if (ixo && ixo->logger)
        ixo->logger->log(L"> %s", line.c_str());
}

void Console::printLine(const std::wstring& line)
{
    // Example: with 5 lines and viewLine 4, a sixth line moves viewLine to 5; an empty history
    // with viewLine -1 starts it at 0.
    const int32_t before = static_cast<int32_t>(history.size());
    history.push_back(line);
    Ixo* ixo = getIXO();
    if (ixo && ixo->logger)
        ixo->logger->log(L"> %s", line.c_str());
    // The view follows new lines only while it shows the newest one.
    if (viewLine == before - 1)
        ++viewLine;
}

void Console::tickContents(double, double)
{
    Ixo* ixo = getIXO();
    IxoInput* input = ixo ? ixo->input : nullptr;
    if (!ixo || !input)
        return;
    // The toggle needs left Shift held and grave newly pressed, outside release mode; returning
    // keeps that key out of the input line this tick.
    if (!ixo->bReleaseMode && input->keyDown[DIK_LSHIFT] && input->keyDown[DIK_GRAVE] &&
        !input->keyDownPrevious[DIK_GRAVE])
    {
        bOpen = !bOpen;
        return;
    }
    if (!bOpen)
        return;

    const int32_t typed = input->typedChar;
    // 13 is Enter: the line runs as a command and the input is then cleared; 8 is Backspace.
    if (typed == 13)
    {
        const std::wstring line = inputLine;
        executeCommand(line);
        inputLine.clear();
    }
    else if (typed == 8)
    {
        if (!inputLine.empty())
            inputLine.pop_back();
    }
    else if (typed != 0)
        inputLine += static_cast<wchar_t>(typed);

    // A held Page Up or Page Down moves one line per tick, kept between 0 and the newest line.
    if (input->keyDown[DIK_PRIOR] && viewLine > 0)
        --viewLine;
    else if (input->keyDown[DIK_NEXT] && viewLine < static_cast<int32_t>(history.size()) - 1)
        ++viewLine;
}

void Console::renderContents()
{
    Ixo* ixo = getIXO();
    if (!bOpen || !ixo || !ixo->fontGDI || !pCamera)
        return;
    FontGDI* font = ixo->fontGDI;
    const ScreenRect rect = pCamera->getVisibleRect(0.0f);
    const int32_t h = font->fontHeightRaw;
    const int32_t x = static_cast<int32_t>(rect.left);
    // The input line sits one font height above the visible bottom, and the history rises above
    // it, newest line first.
    const int32_t y = h + static_cast<int32_t>(rect.bottom);

    // The cursor blinks: 1/8 s on, 1/8 s off.
    const bool bCursor = static_cast<int64_t>(8.0 * ixo->getFrameTime()) % 2 == 0;
    // Example: at 0.3 s, 8 × 0.3 truncates to 2, so the underscore shows; at 0.2 s it truncates to
    // 1 and the underscore is hidden.
    font->drawTextAt(static_cast<float>(x), static_cast<float>(y), 0.0f, WHITE, 0,
                     formatString(bCursor ? L"> %s_" : L"> %s", inputLine.c_str()));

    if (viewLine < 0 || visibleLines < 0)
        return;
    int32_t lineY = y + h;
    int32_t drawn = 0;
    // drawn starts at 0 and the test is drawn <= visibleLines, so up to visibleLines + 1 lines
    // appear: 41 with the default of 40.
    for (int32_t i = viewLine; i >= 0 && i < static_cast<int32_t>(history.size()) && drawn <= visibleLines;
         --i, ++drawn, lineY += h)
        font->drawTextAt(static_cast<float>(x), static_cast<float>(lineY), 0.0f, WHITE, 0,
                         formatString(L"%s", history[static_cast<size_t>(i)].c_str()));
}

void Console::executeCommand(const std::wstring& line)
{
    Ixo* ixo = getIXO();
    int intValue = 0;
    double doubleValue = 0.0;
    if (scanInt(line, L"debug", intValue))
    {
        if (ixo)
            ixo->debugLevel = intValue;
        return;
    }
    if (scanDouble(line, L"fps %lf", doubleValue))
    {
        if (ixo)
            ixo->frameTimer.reset(doubleValue);
        return;
    }
    if (scanInt(line, L"fontcache", intValue))
    {
        if (ixo && ixo->graphics)
            ixo->graphics->bEnableFontCache = intValue != 0;
        return;
    }
    if (scanInt(line, L"rel", intValue))
    {
        if (ixo)
            ixo->bReleaseMode = intValue != 0;
        return;
    }
    if (line == L"crash")
        ErrorManager::fatal("executeCommand", __FILE__, 139, L"Crash requested.");
    if (line == L"crash2")
    {
        // Ends the process at once: no message, no crash copies.
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }
    // An empty line is ignored, and any other unmatched line is echoed back as unknown.
    if (line.empty())
        return;
    printLine(formatString(L"Unknown command: %s", line.c_str()));
}
