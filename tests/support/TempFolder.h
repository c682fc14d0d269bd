#ifndef TEMPFOLDER_H
#define TEMPFOLDER_H

// Small helpers shared by the unit tests: a private temporary folder that is removed with
// everything in it, an environment variable set for the length of a scope, and whole-file reads.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>

#include <ftw.h>
#include <unistd.h>

// A fresh folder under TMPDIR (or /tmp), removed recursively on destruction.
class TempFolder
{
public:
    TempFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vk-test-XXXXXX";
        if (mkdtemp(&pattern[0]))
            folder = pattern;
    }

    ~TempFolder()
    {
        if (!folder.empty())
            nftw(folder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }

    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const { return folder + "/" + name; }

private:
    static int removeEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        std::remove(path);
        return 0;
    }

    std::string folder;

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// Sets (or, with a null value, unsets) an environment variable until the end of the scope.
class EnvironmentScope
{
public:
    EnvironmentScope(const char* variableName, const char* value) : name(variableName)
    {
        const char* old = std::getenv(variableName);
        bHadValue = old != nullptr;
        if (old)
            oldValue = old;
        if (value)
            setenv(variableName, value, 1);
        else
            unsetenv(variableName);
    }

    ~EnvironmentScope()
    {
        if (bHadValue)
            setenv(name.c_str(), oldValue.c_str(), 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::string name;
    std::string oldValue;
    bool bHadValue;

    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;
};

// The current directory changed until the end of the scope.
class DirectoryScope
{
public:
    explicit DirectoryScope(const std::string& path)
    {
        char current[4096];
        if (getcwd(current, sizeof(current)))
            oldPath = current;
        if (chdir(path.c_str()) != 0)
            oldPath.clear();
    }

    ~DirectoryScope()
    {
        if (!oldPath.empty() && chdir(oldPath.c_str()) != 0)
            std::perror("chdir");
    }

private:
    std::string oldPath;

    DirectoryScope(const DirectoryScope&) = delete;
    DirectoryScope& operator=(const DirectoryScope&) = delete;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names in the folder but those beginning with a dot, sorted.
inline std::vector<std::string> folderNames(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* listing = opendir(path.c_str()))
    {
        while (dirent* entry = readdir(listing))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

#endif
