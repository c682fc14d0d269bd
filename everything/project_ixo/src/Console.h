#ifndef CONSOLE_H
#define CONSOLE_H

#include "Context.h"

// The debug console, ticked and drawn by the frame loop after the root context. Stand-in: an
// empty context; commands and drawing come later.
class Console : public Context
{
public:
    Console();
    ClassInfo* getClass() const override;
    ~Console() override;

    static ClassInfo* staticClass();
};

#endif
