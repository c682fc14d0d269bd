#ifndef ENGINELANGUAGEHOST_H
#define ENGINELANGUAGEHOST_H

#include <string>

#include "LanguageHost.h"

// The engine's side of the language store's seam: the engine's languageMask, the key names of
// its IxoInput, and fatal errors through the ErrorManager in the engine's fixed format. A test
// that runs the store without those engine parts points mask and keyNames at its own.
class EngineLanguageHost : public LanguageHost
{
public:
    EngineLanguageHost() : mask(nullptr), keyNames(nullptr) {}

    // The host of the engine's own store: the engine's mask and names, never overridden.
    static EngineLanguageHost& engine();

    const std::wstring& getLanguageMask() override;
    std::wstring* getKeyNames() override;
    [[noreturn]] void fatalError(const char* function, const char* sourcePath, int line,
                                 const std::wstring& message) override;

    const std::wstring* mask; // null: the engine's languageMask (empty without an engine)
    std::wstring* keyNames;   // null: the engine's IxoInput names (none without an input)
};

#endif
