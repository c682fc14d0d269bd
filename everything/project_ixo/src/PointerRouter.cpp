#include "PointerRouter.h"

PointerRouter::PointerRouter()
{
}

PointerRouter::~PointerRouter()
{
}

void PointerRouter::update(Context*)
{
}
