#ifndef GLCHECK_H
#define GLCHECK_H

// The OpenGL error check that follows OpenGL calls throughout the graphics code. Each check
// fetches one error code with glGetError; a failing one is logged with the call's source text,
// the calling function, the source file and line, and the device latches the first code of the
// frame for the frame loop's policy. Never fatal.
#include "IxoGraphics.h"

// GL_CHECKED(call): makes the OpenGL call, then checks it; the logged statement is the call's
// source text exactly as written (whitespace inside it included).
#define GL_CHECKED(call)                                                                                     \
    do                                                                                                       \
    {                                                                                                        \
        call;                                                                                                \
        IxoGraphics::checkGLError(#call, __FUNCTION__, __FILE__, __LINE__);                                  \
    } while (0)

// GL_CHECK(statement): a check alone, logging the given statement text; for a check that covers
// several calls before it.
#define GL_CHECK(statement) IxoGraphics::checkGLError((statement), __FUNCTION__, __FILE__, __LINE__)

#endif
