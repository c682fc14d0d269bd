#ifndef BUILTDATA_H
#define BUILTDATA_H

// The program and archives of the build (VK_BIN_DIR), as tests that need built data find them.
// Tests skip without them, except where they are the point (the bot's full runs).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform.h"
#include "WideString.h"

namespace testdata
{

// The folder of the built program and archives, with a trailing slash: VK_BIN_DIR, else the
// folder the program was built to find them in (VK_DEFAULT_BIN_DIR, for a program run by hand
// rather than by CTest); empty when neither names one.
inline std::string binDir()
{
    const char* dir = std::getenv("VK_BIN_DIR");
#ifdef VK_DEFAULT_BIN_DIR
    if (!dir || !*dir)
        dir = VK_DEFAULT_BIN_DIR;
#endif
    return dir && *dir ? std::string(dir) + "/" : std::string();
}

// Whether the build made that file (e.g. "BrenqWelkodemo.dat").
inline bool builtFile(const std::string& name)
{
    const std::string path = binDir() + name;
    FILE* file = binDir().empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The loader reads the archives beside the running program, as the game does; a test program
// lives in the tests folder, so the built archives are linked beside it. False when one is
// missing or cannot be linked.
inline bool linkArchivesBesideProgram()
{
    static const char* const suffixes[] = {"", ".language.v2", ".1252", ".1250", ".Japanese", ".Korean"};
    const std::string here = wideToUtf8(getApplicationFolder());
    for (const char* suffix : suffixes)
    {
        const std::string name = std::string("BrenqWelkodemo.dat") + suffix;
        const std::string source = binDir() + name;
        const std::string target = here + name;
        if (access(source.c_str(), R_OK) != 0)
            return false;
        char linked[4096];
        const ssize_t length = readlink(target.c_str(), linked, sizeof(linked) - 1);
        if (length > 0 && std::string(linked, size_t(length)) == source)
            continue;
        // Test programs start in parallel and link the same names: each makes its own link and
        // renames it over the name, so that no process ever finds the name missing or taken.
        const std::string own = target + ".link" + std::to_string(getpid());
        unlink(own.c_str());
        if (symlink(source.c_str(), own.c_str()) != 0)
            return false;
        if (std::rename(own.c_str(), target.c_str()) != 0)
        {
            unlink(own.c_str());
            return false;
        }
    }
    return true;
}

} // namespace testdata

#endif
