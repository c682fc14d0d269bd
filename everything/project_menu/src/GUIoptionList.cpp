/*
 * Shows a spin's integer value as a label, taken from the language table at firstTextId plus the
 * value or from a caller's vector indexed by the value. Both constructors fix the step at 1, and
 * label() picks the mode by whether firstTextId is zero.
 */
#include "GUIoptionList.h"

#include "FontQuad.h"
#include "Ixo.h"
#include "Language.h"

GUIoptionList::GUIoptionList(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                             int32_t* value, int32_t minValue, int32_t maxValue, int32_t firstTextId)
    : GUIspin(x, y, z, caption, hint, value, minValue, maxValue, 1), firstTextId(firstTextId),
      pLabels(nullptr)
{
}

GUIoptionList::GUIoptionList(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                             int32_t* value, int32_t minValue, int32_t maxValue,
                             const std::vector<std::wstring>* labels)
    : GUIspin(x, y, z, caption, hint, value, minValue, maxValue, 1), firstTextId(0), pLabels(labels)
{
}

GUIoptionList::~GUIoptionList() {}

std::wstring GUIoptionList::label() const
{
    // Widened to 64 bits so that firstTextId + value cannot overflow before the range check.
    const int64_t value = *pValue;
    if (firstTextId != 0)
    {
        const int64_t id = firstTextId + value;
        // Example: firstTextId 40 and value 3 give text 43. An id below 0, or at TEXT_COUNT or
        // above, gives an empty label.
        if (id < 0 || id >= TEXT_COUNT)
            return std::wstring();
        return languageText(static_cast<int>(id));
    }
    // List mode: a null list or an index outside it also gives an empty label.
    if (!pLabels || value < 0 || value >= static_cast<int64_t>(pLabels->size()))
        return std::wstring();
    return (*pLabels)[static_cast<size_t>(value)];
}

void GUIoptionList::drawValue(float x, float y, float z)
{
    const std::wstring text = label();
    const float s = fitTextScale(text);
    drawItemText(text, FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER, Vector3(x, y, z),
                 Vector3(scale.x * s, scale.y * s, scale.z * s), currentColour, true);
}
