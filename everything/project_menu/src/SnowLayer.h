#ifndef SNOWLAYER_H
#define SNOWLAYER_H

#include "Context.h"

// The snow over the main menu: a scene with its own clock and its own camera (which never
// moves), whose only child is a Snowfall over exactly the design screen. The application object
// creates it when start-up ends and deletes it at exit; the main menu installs it as its
// post-render object, so it is ticked and drawn after the menu's contents. It takes no input.
class SnowLayer : public Context
{
public:
    SnowLayer();
    ~SnowLayer() override;
};

#endif
