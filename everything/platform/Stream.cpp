/*
 * Gives the base stream its destructor and a getBuffer returning null.
 */
#include "Stream.h"

Stream::~Stream() {}

const uint8_t* Stream::getBuffer()
{
    return nullptr;
}
