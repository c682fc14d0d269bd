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

    // printf-style wide format; one line of console output. Stand-in: the line goes to the log
    // until the console draws its own text.
    static void print(const wchar_t* format, ...);
};

#endif
