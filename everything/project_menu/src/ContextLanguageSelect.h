#ifndef CONTEXTLANGUAGESELECT_H
#define CONTEXTLANGUAGESELECT_H

#include <string>

#include "MenuContext.h"

// The language selection: one flag per enabled language in a grid centred on the screen; a
// press on a flag stores its language as the engine's defaultLanguage and finishes the screen.
// The Loader pushes it when the stored choice asks for it, before the menu background and the
// themes exist, so it draws on a plain clear colour. Escape does not close it and it has no Back:
// a flag is the only way out. The stack deletes it when it closes.
class ContextLanguageSelect : public MenuContext
{
public:
    ContextLanguageSelect();
    ~ContextLanguageSelect() override;

    // The grid position of flag k of n, 100 units apart, filled row by row: n / 4 + 1 columns.
    static Vector3 gridPosition(int k, int n);
    // The enabled language whose LANGUAGEISOCODE equals the first two letters of LANG, or 0.
    // Logs the attempt and its outcome.
    static int autodetectLanguage();
    // The same for a given LANG value (null or shorter than two letters matches nothing).
    static int autodetectLanguageFrom(const char* lang);
    // Index of the flag skin of an ISO 639-1 code in "languageFlags"; an unknown code is fatal.
    static int isoCode2skinIndex(const std::wstring& isoCode);
};

#endif
