/*
 * Gives the layer one Snowfall, centred on the layer's camera at spread 1.
 */
#include "SnowLayer.h"

#include "Snowfall.h"

SnowLayer::SnowLayer()
{
    appendChild(new Snowfall(pCamera, 1.0f));
}

SnowLayer::~SnowLayer() {}
