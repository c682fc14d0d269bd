#ifndef IXOASSERT_H
#define IXOASSERT_H

// The fatal-site macros ASSERT, ASSERTION_FAILED and FATAL_ERROR. They live beside the
// ErrorManager they call; this header is the short way to name them.
#include "ErrorManager.h"

#endif
