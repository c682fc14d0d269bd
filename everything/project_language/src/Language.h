#ifndef LANGUAGE_H
#define LANGUAGE_H

#include <cstdint>
#include <string>
#include <unordered_map>

#include "LanguageHost.h"
#include "TextId.h" // generated from data/en.txt: enum TextId (TXT_...), LANGUAGE_COUNT, TEXT_COUNT

// h = h * 5 + c over the characters up to the terminating NUL, modulo 2^32.
uint32_t hashWideString(const wchar_t* text);

// Hash functor of the identifier map.
struct WideStringHash
{
    size_t operator()(const std::wstring& text) const { return hashWideString(text.c_str()); }
};

// The texts of the eight built-in languages by text id, and which language is current.
// Languages by index: 0 English, 1 French, 2 German, 3 Italian, 4 Spanish, 5 Japanese,
// 6 Korean, 7 Polish. The engine owns the one instance: built last of its parts, deleted first.
// Main thread only.
class Language
{
public:
    // Fills and checks every table; a missing text is fatal. The host outlives the store.
    explicit Language(LanguageHost& host);
    ~Language();

    // Whether the host's language mask admits the language (an empty mask admits all).
    bool isLanguageEnabled(int language);
    // Makes a language current; out-of-range or disabled indices silently become 0 (English).
    // Sets bRightToLeft and rewrites the input key names.
    void setLanguage(int language);

    // The current language's text; checks neither id nor language (set a language first).
    const wchar_t* getText(int id) const { return texts[currentLanguage][id]; }
    // The current language's text for an identifier; an unknown one is fatal with mustExist,
    // otherwise the empty text (never null).
    const wchar_t* getTextByString(const wchar_t* identifier, bool mustExist);
    bool hasString(const wchar_t* identifier);

    // Rewrites all 456 input key names of the host's input in the current language.
    void updateKeyNames();

    // Inserts the 897 identifiers with their ids, in id order ("NULL" is 0). Generated.
    void fillIdMap();

    // [language][text id]: static literals, never copied or freed; no slot is null after
    // construction, and the array never changes after it.
    const wchar_t* texts[LANGUAGE_COUNT][TEXT_COUNT];
    std::unordered_map<std::wstring, int32_t, WideStringHash> idMap; // identifier -> text id
    int32_t currentLanguage;                                         // -1 until setLanguage, then 0..7
    int32_t bRightToLeft; // 0/1: the current language's LANGUAGEREADINGORDER is "RTL"

    LanguageHost& host; // the mask, the key names and the fatal-error routine

    static const int KEY_NAME_COUNT = 456; // input codes 0 to 455

private:
    // One filling step per language, generated from data/<iso>.txt: direct stores of literals.
    void fillLanguage0();
    void fillLanguage1();
    void fillLanguage2();
    void fillLanguage3();
    void fillLanguage4();
    void fillLanguage5();
    void fillLanguage6();
    void fillLanguage7();

    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
};

// The accessors of the engine's store (defined by the engine, which owns it; the store itself
// never calls them). The current language's text, or the fallback while there is no store or no
// language is chosen yet (early start, tests).
const wchar_t* languageText(int id, const wchar_t* fallback = L"");
// Whether the current language reads from right to left; false without a store.
bool languageReadsRightToLeft();

#endif
