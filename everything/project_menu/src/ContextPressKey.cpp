/*
 * Builds a buttonless, pointerless message box that writes the first new input code into the
 * caller's cell and closes one tick later. The title and text are set, and the labels are emptied
 * before build so that no buttons appear.
 */
#include "ContextPressKey.h"

#include "Ixo.h"
#include "IxoInput.h"

ContextPressKey::ContextPressKey(const std::wstring& title, const std::wstring& text, int32_t* result)
    : result(result)
{
    this->title = title;
    this->text = text;
    firstLabel.clear();
    secondLabel.clear();
    build();
    bShowPointer = false;
    *result = 0;
}

ContextPressKey::~ContextPressKey() {}

void ContextPressKey::tickContents(double time, double dt)
{
    ContextMessageBox::tickContents(time, dt);

    IxoInput* input = getIXO()->input;
    const int code = input ? input->getNewKeyPress() : 0;
    // Example: a key arrives on tick 1 and is stored. Tick 2 has no new key, finds *result
    // non-zero and finishes. A code only replaces the stored one while the box is still open.
    if (code != 0)
        *result = code;
    else if (*result != 0)
        bFinished = true;
}
