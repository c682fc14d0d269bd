#ifndef CONTEXTMOUSE_H
#define CONTEXTMOUSE_H

#include "ContextOptionFrame.h"

// The mouse page: which button fires and which launches a missile; the two always differ.
class ContextMouse : public ContextOptionFrame
{
public:
    ContextMouse();
    ~ContextMouse() override;
};

#endif
