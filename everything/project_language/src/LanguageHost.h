#ifndef LANGUAGEHOST_H
#define LANGUAGEHOST_H

#include <string>

// What the language store needs from the program that owns it: which languages are enabled,
// where the input's key names live, and how a fault in the tables ends the program. The store
// sits below the engine and reaches it only through this seam; the engine's side is
// EngineLanguageHost, and a test without an engine brings its own mask and names through it.
class LanguageHost
{
public:
    // The enabled-language mask: '1' at index n enables language n; an empty mask admits all.
    virtual const std::wstring& getLanguageMask() = 0;
    // The Language::KEY_NAME_COUNT input key names that setLanguage rewrites; null when there is
    // no input to name keys for.
    virtual std::wstring* getKeyNames() = 0;
    // Ends the program with a fatal error naming the site (function, source file, line).
    [[noreturn]] virtual void fatalError(const char* function, const char* sourcePath, int line,
                                         const std::wstring& message) = 0;

protected:
    ~LanguageHost() = default;
};

#endif
