/*
 * A spin over the settings' country position. It maps each position to a table row through the
 * order built once at construction. tick lets a typed letter move the position; then, on any
 * click, it writes the row's two-letter code and globe vector into the configuration. drawValue
 * shows the current row's code and name.
 */
#include "GUIcountry.h"

#include <cwctype>

#include "CountryTable.h"
#include "FontQuad.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "WideString.h"

namespace
{
const float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
}

GUIcountry::GUIcountry(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                       int32_t* position)
    : GUIspin(x, y, z, caption, hint, position, 0, CountryTable::COUNT - 1, 1),
      order(CountryTable::buildOrder())
{
    setWidth(512);
}

GUIcountry::~GUIcountry() {}

int32_t GUIcountry::currentRow() const
{
    const int32_t position = *pValue;
    // A position outside the order, such as a stray stored value, falls back to row 0.
    return position >= 0 && position < static_cast<int32_t>(order.size())
               ? order[static_cast<size_t>(position)]
               : 0;
}

int32_t GUIcountry::findByLetter(wchar_t letter) const
{
    const int32_t count = static_cast<int32_t>(order.size());
    const int32_t current = *pValue >= 0 && *pValue < count ? *pValue : 0;
    const wchar_t wanted = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(letter)));
    // Steps 1 to count - 1 visit every other position once, wrapping. Example: current 239 with
    // count 241 tries 240, then 0, 1 and so on up to 238.
    for (int32_t step = 1; step < count; ++step)
    {
        const int32_t position = (current + step) % count;
        const wchar_t first = CountryTable::row(order[static_cast<size_t>(position)]).code[0];
        if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(first))) == wanted)
            return position;
    }
    return current;
}

void GUIcountry::tick(double time, double dt)
{
    GUIspin::tick(time, dt);
    Ixo* ixo = getIXO();
    // A typedChar above 32 leaves out control codes and the blank.
    if (!bInactive && bHovered && ixo && ixo->input && ixo->input->typedChar > 32)
    {
        *pValue = findByLetter(static_cast<wchar_t>(ixo->input->typedChar));
        bClicked = true;
    }
    Global* application = getGlobal();
    if (bClicked && application)
    {
        const CountryRow& row = CountryTable::row(currentRow());
        GameConfiguration& settings = application->configuration;
        const std::string code = wideToUtf8(row.code);
        // Codes shorter than two bytes are padded with '-'.
        settings.countryCode[0] = code.size() > 0 ? code[0] : '-';
        settings.countryCode[1] = code.size() > 1 ? code[1] : '-';
        const Vector3 v =
            Global::globeVector(row.longitude * DEGREES_TO_RADIANS, row.latitude * DEGREES_TO_RADIANS);
        settings.globeVector[0] = v.x;
        settings.globeVector[1] = v.y;
        settings.globeVector[2] = v.z;
    }
}

void GUIcountry::drawValue(float x, float y, float z)
{
    const int32_t row = currentRow();
    const std::wstring text =
        formatString(L"%s (%s)", CountryTable::row(row).code, languageText(CountryTable::nameTextId(row)));
    // The text scale shrinks by the fit factor so a long name stays inside the frame.
    const float fit = fitTextScale(text);
    drawItemText(text, FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER, Vector3(x, y, z),
                 Vector3(scale.x * fit, scale.y * fit, scale.z), currentColour, true);
}
