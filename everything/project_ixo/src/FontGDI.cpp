/*
 * Registers FontGDI's class info under IxoBase and gives it empty constructor and destructor
 * bodies.
 */
#include "FontGDI.h"

#include "ClassInfo.h"

static ClassInfo fontGDIClass(L"FontGDI", IxoBase::staticClass(), nullptr);

ClassInfo* FontGDI::staticClass()
{
    return &fontGDIClass;
}

ClassInfo* FontGDI::getClass() const
{
    return &fontGDIClass;
}

FontGDI::FontGDI()
{
}

FontGDI::~FontGDI()
{
}
