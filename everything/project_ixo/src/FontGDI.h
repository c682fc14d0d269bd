#ifndef FONTGDI_H
#define FONTGDI_H

#include "IxoBase.h"

// The built-in debug font of the console and the overlays. Stand-in: built and deleted by the
// engine; it draws nothing yet.
class FontGDI : public IxoBase
{
public:
    FontGDI();
    ClassInfo* getClass() const override;
    ~FontGDI() override;

    static ClassInfo* staticClass();
};

#endif
