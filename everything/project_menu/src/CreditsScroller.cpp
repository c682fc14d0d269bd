/*
 * Builds the scrolling credits as stacked TextLabels under one content node and moves them every
 * tick. build adds lines through addHeading and addEntry, and each of these lowers cursorY so the
 * next line sits one line further down. tickContents then shifts every label by velocity times the
 * context step and sets its alpha from its height in the camera's visible rect. It releases a
 * label once the label passes above the top.
 */
#include "CreditsScroller.h"

#include <algorithm>

#include "Camera.h"
#include "ScreenRect.h"
#include "FontQuad.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Language.h"
#include "TextLabel.h"

namespace
{
const uint32_t WHITE = 0xFFFFFFFFu;
const uint32_t GREY = 0xFF808080u;
const uint32_t LIGHT_GREY = 0xFFC0C0C0u;
const float FADE_LENGTH = 128.0f;  // units over which a line fades in or out
const float FADE_IN_START = 32.0f; // a line is fully transparent this far above the bottom
const float FADE_IN_ZONE = 160.0f; // FADE_IN_START + FADE_LENGTH
const float RELEASE_ABOVE = 64.0f; // a line is released this far above the top
const float LINE_FACTOR = 1.15f;   // line distance in font heights

// The graphics' design height when graphics exist, otherwise the class default; the camera and the
// first line are placed from it.
int designHeight()
{
    IxoGraphics* graphics = getIXO()->graphics;
    return graphics ? graphics->designHeight : IxoGraphics::DESIGN_HEIGHT;
}
}

CreditsScroller::CreditsScroller()
    : content(new IxoBase()), velocity(0.0f, 20.0f, 0.0f), cursorY(-designHeight() / 2.0f + 32.0f)
{
    appendChild(content);
    pCamera->position.y = -designHeight() / 2.0f;
}

CreditsScroller::~CreditsScroller() {}

void CreditsScroller::build()
{
    addHeading(languageText(TXT_VANTORRA));
    addEntry(languageText(TXT_ORBEL), L"");
    addEntry(L"", L"");
    addEntry(languageText(TXT_CREDITSMAKER), L"");
    addEntry(L"", L"");
    addEntry(languageText(TXT_CREDITS1A1), L" ");
    addEntry(languageText(TXT_CREDITS1A2), L" ");
    addEntry(languageText(TXT_CREDITS1A3), languageText(TXT_CREDITS1B));
    addEntry(languageText(TXT_CREDITS2A), languageText(TXT_CREDITS2B));
    addEntry(languageText(TXT_CREDITS3A), languageText(TXT_CREDITS3B));
}

void CreditsScroller::addLine(const std::wstring& left, const std::wstring& right, float z, uint32_t colour)
{
    FontQuad* font = getGlobal()->fontMedium;
    TextLabel* label = nullptr;
    // With both texts empty, a blank centred label still stands in the line's place.
    if (left.empty() && right.empty())
    {
        label = new TextLabel(0.0f, cursorY, z, L"", font, colour);
        label->alignFlags = FontQuad::ALIGN_HCENTER;
    }
    else if (!right.empty())
    {
        const bool rtl = getIXO()->language->bRightToLeft != 0;
        const std::wstring& first = rtl ? right : left;
        const std::wstring& second = rtl ? left : right;
        // w is the first text's width plus three blanks. Drawing from -w ends the first text three
        // blanks left of x = 0, and the six blanks then start the second text three blanks right
        // of it.
        const float w = font->getTextExtents(first + L"   ", true, nullptr).x;
        label = new TextLabel(-w, cursorY, z, first + L"      " + second, font, colour);
        label->alignFlags = FontQuad::ALIGN_VCENTER;
    }
    else
    {
        label = new TextLabel(0.0f, cursorY, z, left, font, colour);
        label->alignFlags = FontQuad::ALIGN_HCENTER;
    }
    label->bShadow = false;
    content->appendChild(label);
}

void CreditsScroller::addEntry(const std::wstring& left, const std::wstring& right)
{
    // With detail above 0, a grey copy at depth 5 lies behind the white line; both copies share
    // cursorY.
    if (getGlobal()->configuration.detail > 0)
        addLine(left, right, 5.0f, GREY);
    addLine(left, right, 0.0f, WHITE);
    // Example: a medium font 20 units high lowers the cursor by 23 units per entry.
    cursorY -= LINE_FACTOR * static_cast<float>(getGlobal()->fontMedium->fontHeight);
}

void CreditsScroller::addHeading(const std::wstring& text)
{
    FontQuad* font = getGlobal()->fontLarge;
    struct Layer
    {
        float z;
        uint32_t colour;
        bool shadow;
    };
    // The three copies are listed back to front; only the front white copy drops the shadow.
    const Layer layers[] = {{10.0f, LIGHT_GREY, true}, {5.0f, GREY, true}, {0.0f, WHITE, false}};
    for (const Layer& layer : layers)
    {
        TextLabel* label = new TextLabel(0.0f, cursorY, layer.z, text, font, layer.colour);
        label->alignFlags = FontQuad::ALIGN_HCENTER;
        label->bShadow = layer.shadow;
        content->appendChild(label);
    }
    cursorY -= LINE_FACTOR * static_cast<float>(font->fontHeight);
}

// The top fade is tested first, so it wins where the two zones overlap. Example, with top 300 and
// bottom -300: y 250 gives 50/128, alpha 99; y -200 gives (-200+268)/128, alpha 135; any y below
// -268 clamps to 0.
int CreditsScroller::alphaAt(float y, float bottom, float top)
{
    float amount = 1.0f;
    if (y > top - FADE_LENGTH)
        amount = (top - y) / FADE_LENGTH;
    else if (y < bottom + FADE_IN_ZONE)
        amount = (y - (bottom + FADE_IN_START)) / FADE_LENGTH;
    amount = std::min(std::max(amount, 0.0f), 1.0f);
    return static_cast<int>(amount * 255.0f);
}

void CreditsScroller::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);

    // The view as the camera's depth and target give it, without the tilt.
    const ScreenRect view = pCamera->getVisibleRect(0.0f);
    const float top = view.top;
    const float bottom = view.bottom;
    // The frame's whole motion is computed once and added to every label.
    const Vector3 step = velocity * static_cast<float>(contextStep);
    for (BasicLink* node = content->firstChild; node;)
    {
        TextLabel* label = static_cast<TextLabel*>(node);
        // The next link is read before the label may be released, so the walk never goes through a
        // released node.
        node = node->next;
        label->position = label->position + step;
        label->updateVisuals();
        const float y = label->position.y;
        // Labels more than 64 units above the top are released and get no alpha.
        if (y > top + RELEASE_ABOVE)
        {
            label->release();
            continue;
        }
        const int alpha = alphaAt(y, bottom, top);
        label->color[3] = static_cast<uint8_t>(alpha);
        // Alpha 0 hides the label, which covers lines still below the start of the fade-in.
        label->bHidden = alpha == 0;
    }
}
