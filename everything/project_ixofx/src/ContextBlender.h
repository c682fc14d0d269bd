#ifndef CONTEXTBLENDER_H
#define CONTEXTBLENDER_H

#include "Context.h"

class CameraBlender;

// A Context whose camera is a CameraBlender (owned and deleted like any context camera), so
// that the screen's view glides to wherever its owner moves the blend point.
class ContextBlender : public Context
{
public:
    ContextBlender();
    ClassInfo* getClass() const override;
    ~ContextBlender() override;

    static ClassInfo* staticClass();

    // The context's camera as the blender it is.
    CameraBlender* getBlender() const;
};

#endif
