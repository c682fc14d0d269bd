#include "ContextMessageBox.h"

#include <algorithm>
#include <cmath>

#include "FontQuad.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoAssert.h"
#include "IxoGraphics.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuPanel.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "TextLabel.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

namespace
{
const float MIN_CONTENT_WIDTH = 192.0f; // design units, with or without a title
const float BUTTON_ROW_WIDTH = 330.0f;  // design units: two 160-wide buttons 170 apart
const float BUTTON_ROW_EXTRA = 50.0f;   // design units added to the height by the button row
const float BUTTON_OFFSET = 85.0f;      // x of each button of a pair, from the centre
const int BUTTON_WIDTH = 160;           // design units
const float PANEL_BORDER = 100.0f;      // the panel is this much wider and higher than its content
const float WRAP_FRACTION = 0.75f;      // wrap width as a share of the design width
const int RUN_ALIGN_FLAGS = 3;          // drawn rightwards from the label's point
const uint32_t WHITE = 0xffffffffu;     // bytes R, G, B, A

float designWidth()
{
    Ixo* ixo = getIXO();
    return (ixo && ixo->graphics) ? static_cast<float>(ixo->graphics->designWidth) : 800.0f;
}
}

ContextMessageBox::ContextMessageBox()
    : boxCentre(0.0f, 0.0f, 0.0f), pAnswer(nullptr), firstButton(nullptr), secondButton(nullptr)
{
    bDeleteWhenClosed = true;
    // "OK" only before the loader has chosen a language.
    firstLabel = languageText(TXT_OK, L"OK");
}

ContextMessageBox::~ContextMessageBox() {}

void ContextMessageBox::build()
{
    if (pAnswer)
        *pAnswer = -1;

    Global* application = getGlobal();
    ASSERT(application && application->fontMedium && application->fontLarge);
    FontQuad* medium = application->fontMedium;
    FontQuad* large = application->fontLarge;

    // One line step of the text, in whole units.
    const float L = std::trunc(static_cast<float>(medium->fontHeight) * 1.25f);
    TextParagraph paragraph(text, medium, WRAP_FRACTION * designWidth(), L);

    float minWidth = MIN_CONTENT_WIDTH;
    float titleHeight = 0.0f;
    if (!title.empty())
    {
        minWidth = std::max(large->getTextExtents(title, true, nullptr).x, MIN_CONTENT_WIDTH);
        titleHeight = static_cast<float>(large->fontHeight) + L;
    }
    float width = std::max(paragraph.maxLineWidth, minWidth);
    float height = paragraph.totalHeight + titleHeight;

    const int buttons = (firstLabel.empty() ? 0 : 1) + (secondLabel.empty() ? 0 : 1);
    if (buttons >= 1)
    {
        height += L + BUTTON_ROW_EXTRA;
        width = std::max(width, BUTTON_ROW_WIDTH);
    }
    if (buttons < 2)
        bAnyKeyCloses = true;
    // Never narrower than tall.
    width = std::max(width, height);

    const Vector3& c = boxCentre;
    appendChild(new MenuPanel(c.x, c.y, c.z, L"", width + PANEL_BORDER, height + PANEL_BORDER, true));

    float y = height / 2.0f;
    if (!title.empty())
    {
        TextLabel* label = new TextLabel(c.x, c.y + y, c.z, title, large, WHITE);
        label->bShadow = false;
        appendChild(label);
        y -= static_cast<float>(large->fontHeight) + L;
    }

    // Each line centred on the box, its colour runs one after the other at whole units.
    for (BasicLink* l = paragraph.firstChild; l; l = l->next)
    {
        TextLine* line = static_cast<TextLine*>(l);
        float x = -line->lineWidth / 2.0f;
        for (BasicLink* s = line->firstChild; s; s = s->next)
        {
            TextSpan* run = static_cast<TextSpan*>(s);
            const float xi = std::trunc(x);
            const uint32_t colour = run->colour == TextLine::DEFAULT_COLOUR ? WHITE : run->colour;
            TextLabel* label = new TextLabel(c.x + xi, c.y + y, c.z, run->text, medium, colour);
            label->bShadow = false;
            label->alignFlags = RUN_ALIGN_FLAGS;
            appendChild(label);
            x = xi + run->spanWidth;
        }
        y -= L;
    }

    if (buttons >= 1)
    {
        const float yb = y - L - 25.0f;
        if (!firstLabel.empty())
        {
            const float x = buttons == 1 ? 0.0f : -BUTTON_OFFSET;
            firstButton = new MenuButton(c.x + x, c.y + yb, c.z, firstLabel, L"");
            firstButton->setWidth(BUTTON_WIDTH);
            addNavigable(firstButton);
        }
        if (!secondLabel.empty())
        {
            // A lone second button keeps its place on the right.
            secondButton = new MenuButton(c.x + BUTTON_OFFSET, c.y + yb, c.z, secondLabel, L"");
            secondButton->setWidth(BUTTON_WIDTH);
            addNavigable(secondButton);
        }
    }
}

void ContextMessageBox::onEnter(bool firstTime)
{
    MenuContext::onEnter(firstTime);
    if (firstTime)
        static_cast<Sound*>(getResourceManager()->find(L"pop", true))->playPitched(1.0f);
}

void ContextMessageBox::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);
    // Both in one tick: the second answer stands.
    if (firstButton && firstButton->wasClicked())
        answer(0);
    if (secondButton && secondButton->wasClicked())
        answer(1);
}

void ContextMessageBox::answer(int index)
{
    if (pAnswer)
        *pAnswer = index;
    bFinished = true;
}

void ContextMessageBox::renderContents()
{
    if (!clearColor[0] && !clearColor[1] && !clearColor[2] && !clearColor[3])
    {
        // The box has no background of its own: the screen that opened it shows through.
        if (Context* below = dynamic_cast<Context*>(prev))
            below->renderFrame();
    }
    MenuContext::renderContents();
}
