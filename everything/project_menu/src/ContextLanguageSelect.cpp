/*
 * Builds the language selection screen and finds a default language. The constructor adds one flag
 * per enabled language, lays the flags out in a centred grid and parks the pointer away from them.
 * Escape does not close the screen, and it is deleted when it closes. autodetectLanguage compares
 * the first two letters of LANG with each enabled language's ISO code, and isoCode2skinIndex maps
 * such a code to its flag's place in the sheet.
 */
#include "ContextLanguageSelect.h"

#include <cstdlib>
#include <cstring>

#include "Camera.h"
#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Language.h"
#include "LanguageFlag.h"
#include "Logger.h"
#include "WideString.h"

ContextLanguageSelect::ContextLanguageSelect()
{
    clearColor[0] = 0;
    clearColor[1] = 16;
    clearColor[2] = 48;
    clearColor[3] = 255;
    bDeleteWhenClosed = true;
    bEscapeCloses = false;
    bHideFps = true;

    Ixo* ixo = getIXO();
    Language* language = ixo->language;
    int count = 0;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
    {
        if (!language->isLanguageEnabled(i))
            continue;
        // The flag's picture follows the language's own ISO code text; a code missing from the
        // sheet's list is fatal.
        addNavigable(new LanguageFlag(i, isoCode2skinIndex(language->texts[i][TXT_LANGUAGEISOCODE])));
        ++count;
    }
    int k = 0;
    // The children are walked in insertion order, so k is the flag's place among the enabled
    // languages.
    for (BasicLink* node = firstChild; node; node = node->next, ++k)
    {
        const Vector3 at = gridPosition(k, count);
        static_cast<LanguageFlag*>(node)->setPosition(at.x, at.y, at.z);
    }

    // The pointer waits in the bottom right, away from every flag.
    const int width = ixo->graphics ? ixo->graphics->designWidth : IxoGraphics::DESIGN_WIDTH;
    const int height = ixo->graphics ? ixo->graphics->designHeight : IxoGraphics::DESIGN_HEIGHT;
    const Vector3 parked = pCamera->worldToScreen(0.4f * width, -0.4f * height, 0.0f);
    if (ixo->input)
        ixo->input->setPointerPosition(parked.x, parked.y, parked.z);
}

ContextLanguageSelect::~ContextLanguageSelect() {}

Vector3 ContextLanguageSelect::gridPosition(int k, int n)
{
    // Example: 15 flags give 1500 / 400 + 1 = 4 columns and 4 rows, 100 units apart, with the
    // first flag at (-150, 150) and the last (k = 14) at (50, -150).
    const int columns = (n * 100) / 400 + 1;
    const int rows = (n + columns - 1) / columns;
    const float firstX = -(columns - 1) * 50.0f;
    const float firstY = (rows - 1) * 50.0f;
    return Vector3(firstX + 100.0f * static_cast<float>(k % columns),
                   firstY - 100.0f * static_cast<float>(k / columns), 0.0f);
}

namespace
{
void logLine(const std::wstring& message)
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->logger)
        ixo->logger->log(L"%s(): %s", L"autodetectLanguage", message.c_str());
}
}

int ContextLanguageSelect::autodetectLanguage()
{
    return autodetectLanguageFrom(std::getenv("LANG"));
}

int ContextLanguageSelect::autodetectLanguageFrom(const char* lang)
{
    // Only the first two characters count, so "de_DE.UTF-8" gives "de"; an unset LANG gives an
    // empty prefix.
    std::string prefix = lang ? std::string(lang).substr(0, 2) : std::string();
    std::wstring wide = utf8ToWide(prefix);
    logLine(formatString(L"Trying to autodetect system language '%s'...", wide.c_str()));

    Ixo* ixo = getIXO();
    Language* language = ixo ? ixo->language : nullptr;
    // A prefix shorter than two characters, or a missing language table, falls through to index 0.
    if (language && wide.size() == 2)
    {
        for (int index = 0; index < LANGUAGE_COUNT; ++index)
        {
            if (!language->isLanguageEnabled(index))
                continue;
            const wchar_t* iso = language->texts[index][TXT_LANGUAGEISOCODE];
            if (iso && wide == iso)
            {
                logLine(L"Found match.");
                return index;
            }
        }
    }
    logLine(L"Not found.");
    return 0;
}

int ContextLanguageSelect::isoCode2skinIndex(const std::wstring& isoCode)
{
    // Order of the flags in the sheet "languageFlags".
    static const wchar_t* const codes[] = {
        L"en", L"fr", L"de", L"it", L"es", L"ru", L"he", L"el",
        L"pl", L"ro", L"pt", L"ja", L"ko", L"cs", L"nl",
    };
    for (int index = 0; index < int(sizeof(codes) / sizeof(codes[0])); ++index)
    {
        if (isoCode == codes[index])
            return index;
    }
    // The report names the same site in every build, so that reports compare.
    ErrorManager::fatal("isoCode2skinIndex", "ContextLanguageSelect", 105,
                        L"Could not find flag for ISO code '%s'", isoCode.c_str());
}
