#ifndef CONTEXTMANAGER_H
#define CONTEXTMANAGER_H

#include "Context.h"

// Stand-in for the screen stack: the root context with its quit flag; it keeps running while empty until the real stack and its screens exist.
class ContextManager : public Context
{
public:
    ContextManager();
    ClassInfo* getClass() const override;
    ~ContextManager() override;

    static ClassInfo* staticClass();

    // Appends a screen; the stack owns it.
    void push(Context* screen);
    // The active screen (the last child), or null.
    Context* top() const;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    bool bQuit;     // raised to end the main loop after the current pass
};

#endif
