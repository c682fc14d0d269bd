#include "ContextErrorReport.h"

#include <sys/stat.h>

#include "Platform.h"
#include "WideString.h"

ContextErrorReport::ContextErrorReport()
{
    bDeleteWhenClosed = true;
}

ContextErrorReport::~ContextErrorReport()
{
}

namespace
{
bool existsOnDisk(const std::wstring& path)
{
    struct stat info;
    return stat(wideToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}

bool ContextErrorReport::reportExists()
{
    std::wstring base = getUserDataFolder() + L"crash." + BUILD_ID;
    return existsOnDisk(base + L".log") || existsOnDisk(base + L".mdmp");
}
