#include "Touch.h"

static int32_t touchCounter = 0;

Touch::Touch()
    : id(touchCounter++), time(0.0), previousTime(0.0), tag(-1), pressFrame(-1), releaseFrame(-1),
      motionFrame(-1)
{
}

Touch::~Touch()
{
}
