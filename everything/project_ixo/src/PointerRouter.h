#ifndef POINTERROUTER_H
#define POINTERROUTER_H

#include "IxoBase.h"

class Context;

// Turns the pointer into hover, focus and click events. Stand-in: updated once per ticked frame
// with the root context; routing comes later.
class PointerRouter : public IxoBase
{
public:
    PointerRouter();
    ~PointerRouter() override;

    void update(Context* root);
};

#endif
