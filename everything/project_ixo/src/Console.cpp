#include "Console.h"

#include "ClassInfo.h"
#include "Logger.h"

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
