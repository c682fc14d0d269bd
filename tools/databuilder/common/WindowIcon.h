#pragma once
// The window icon: a fighter ship climbing past a planet through a starry sky, drawn to
// fill the whole square (the program passes no transparency mask, so every pixel shows).
#include "DataSink.h"

namespace databuilder
{

class WindowIcon
{
public:
    static constexpr int kSize = 64; // pixels per side
    static Image draw(int size);
};

} // namespace databuilder
