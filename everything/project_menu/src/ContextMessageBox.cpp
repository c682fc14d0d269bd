#include "ContextMessageBox.h"

#include "FontQuad.h"
#include "Global.h"
#include "Ixo.h"
#include "Language.h"

ContextMessageBox::ContextMessageBox()
    : pAnswer(nullptr)
{
    bDeleteWhenClosed = true;
    Ixo* ixo = getIXO();
    if (ixo && ixo->language && ixo->language->currentLanguage >= 0)
        firstLabel = ixo->language->getText(TXT_OK);
    else
        firstLabel = L"OK";
}

ContextMessageBox::~ContextMessageBox()
{
}

int ContextMessageBox::labelCount() const
{
    return (firstLabel.empty() ? 0 : 1) + (secondLabel.empty() ? 0 : 1);
}

void ContextMessageBox::build()
{
    if (pAnswer)
        *pAnswer = -1;
    if (labelCount() < 2)
        bAnyKeyCloses = true;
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
        if (Context* below = static_cast<Context*>(prev))
            below->renderFrame();
    }
    Context::renderContents();

    Global* application = getGlobal();
    FontQuad* font = application ? application->fontMedium : nullptr;
    if (!font)
        return;
    static const uint8_t white[4] = { 255, 255, 255, 255 };
    const int centred = 4;
    float line = static_cast<float>(font->fontHeight) * 1.25f;
    float y = boxCentre.y + line;
    if (!title.empty() && application->fontLarge)
        application->fontLarge->drawTextAt(boxCentre.x, y + 2 * line, boxCentre.z, white, centred, title);
    font->drawTextAt(boxCentre.x, y, boxCentre.z, white, centred, text);
    y -= 2 * line;
    if (labelCount() == 1)
    {
        // A lone second answer keeps its place on the right.
        if (firstLabel.empty())
            font->drawTextAt(boxCentre.x + 85.0f, y, boxCentre.z, white, centred, secondLabel);
        else
            font->drawTextAt(boxCentre.x, y, boxCentre.z, white, centred, firstLabel);
    }
    else if (labelCount() == 2)
    {
        font->drawTextAt(boxCentre.x - 85.0f, y, boxCentre.z, white, centred, firstLabel);
        font->drawTextAt(boxCentre.x + 85.0f, y, boxCentre.z, white, centred, secondLabel);
    }
}
