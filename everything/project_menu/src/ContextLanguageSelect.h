#ifndef CONTEXTLANGUAGESELECT_H
#define CONTEXTLANGUAGESELECT_H

#include <string>

#include "Context.h"

// The language selection screen, pushed by the start-up when no language is stored and the
// build asks the user. Escape does not close it; the stack deletes it when it closes.
// For now it has no flag buttons: a click picks the first enabled language. Picking writes the
// language's index into the engine's defaultLanguage and finishes the screen.
class ContextLanguageSelect : public Context
{
public:
    ContextLanguageSelect();
    ~ContextLanguageSelect() override;

    void tickContents(double time, double dt) override;

    // Stores the language as the engine's defaultLanguage and finishes the screen.
    void pickLanguage(int language);

    // The enabled language whose LANGUAGEISOCODE equals the first two letters of LANG, or 0.
    // Logs the attempt and its outcome.
    static int autodetectLanguage();
    // The same for a given LANG value (null or shorter than two letters matches nothing).
    static int autodetectLanguageFrom(const char* lang);
    // Index of the flag skin of an ISO 639-1 code in "languageFlags"; an unknown code is fatal.
    static int isoCode2skinIndex(const std::wstring& isoCode);
};

#endif
