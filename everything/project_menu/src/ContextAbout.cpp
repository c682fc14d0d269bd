#include "ContextAbout.h"

#include "Language.h"

ContextAbout::ContextAbout() : ContextStandIn(TXT_CREDITS)
{
}

ContextAbout::~ContextAbout()
{
}
