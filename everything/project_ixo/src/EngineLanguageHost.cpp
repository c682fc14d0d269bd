#include "EngineLanguageHost.h"

#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"

namespace
{
const std::wstring NO_MASK;
}

EngineLanguageHost& EngineLanguageHost::engine()
{
    static EngineLanguageHost host;
    return host;
}

const std::wstring& EngineLanguageHost::getLanguageMask()
{
    if (mask)
        return *mask;
    Ixo* ixo = getIXO();
    return ixo ? ixo->languageMask : NO_MASK;
}

std::wstring* EngineLanguageHost::getKeyNames()
{
    if (keyNames)
        return keyNames;
    Ixo* ixo = getIXO();
    return (ixo && ixo->input) ? &ixo->input->keyNames[0] : nullptr;
}

void EngineLanguageHost::fatalError(const char* function, const char* sourcePath, int line,
                                    const std::wstring& message)
{
    // Passed as the argument of "%s", so the text is never read as a format.
    ErrorManager::error(L"%s", ErrorManager::formatFatal(message, function, sourcePath, line).c_str());
}

// The language accessors live with the engine, which owns the store; see Language.h.
const wchar_t* languageText(int id, const wchar_t* fallback)
{
    Ixo* ixo = getIXO();
    Language* language = ixo ? ixo->language : nullptr;
    return (language && language->currentLanguage >= 0) ? language->getText(id) : fallback;
}

bool languageReadsRightToLeft()
{
    Ixo* ixo = getIXO();
    return ixo && ixo->language && ixo->language->bRightToLeft != 0;
}
