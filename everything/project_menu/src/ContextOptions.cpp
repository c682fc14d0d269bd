#include "ContextOptions.h"

#include "Language.h"

ContextOptions::ContextOptions() : ContextStandIn(TXT_OPTIONS)
{
}

ContextOptions::~ContextOptions()
{
}
