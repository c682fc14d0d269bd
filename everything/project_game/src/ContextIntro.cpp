#include "ContextIntro.h"

ContextIntro::ContextIntro()
{
    bDeleteWhenClosed = true;
    bShowPointer = false;
}

ContextIntro::~ContextIntro() {}

void ContextIntro::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    bFinished = true;
}
