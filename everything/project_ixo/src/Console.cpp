#include "Console.h"

#include "ClassInfo.h"
#include "Logger.h"
#include "WideString.h"

static ClassInfo consoleClass(L"Console", Context::staticClass(), nullptr);

ClassInfo* Console::staticClass()
{
    return &consoleClass;
}

ClassInfo* Console::getClass() const
{
    return &consoleClass;
}

Console::Console()
{
    LOG_FUNCTION(L"Console", L"Starting console...");
}

Console::~Console()
{
}

void Console::print(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring line = formatStringV(format, args);
    va_end(args);
    LOG_FUNCTION(L"Console", L"%s", line.c_str());
}
