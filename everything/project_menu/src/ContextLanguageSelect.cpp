#include "ContextLanguageSelect.h"

#include <cstdlib>
#include <cstring>

#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "Logger.h"
#include "WideString.h"

ContextLanguageSelect::ContextLanguageSelect()
{
    bEscapeCloses = false;
    bDeleteWhenClosed = true;
}

ContextLanguageSelect::~ContextLanguageSelect()
{
}

void ContextLanguageSelect::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    Ixo* ixo = getIXO();
    if (bFinished || !ixo || !ixo->input || !ixo->language)
        return;
    if (!ixo->input->isAnyTouchPressed())
        return;
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        if (ixo->language->isLanguageEnabled(language))
        {
            pickLanguage(language);
            return;
        }
    }
}

void ContextLanguageSelect::pickLanguage(int language)
{
    if (Ixo* ixo = getIXO())
        ixo->defaultLanguage = language;
    bFinished = true;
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
    std::string prefix = lang ? std::string(lang).substr(0, 2) : std::string();
    std::wstring wide = utf8ToWide(prefix);
    logLine(formatString(L"Trying to autodetect system language '%s'...", wide.c_str()));

    Ixo* ixo = getIXO();
    Language* language = ixo ? ixo->language : nullptr;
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
    FATAL_ERROR(L"Could not find flag for ISO code '%s'", isoCode.c_str());
}
