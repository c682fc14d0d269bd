/*
 * Registers ContextBlender's class record under Context's and replaces the camera the context
 * holds with a CameraBlender, which is what lets getBlender use a static cast.
 */
#include "ContextBlender.h"

#include "CameraBlender.h"
#include "ClassInfo.h"

static ClassInfo contextBlenderClass(L"ContextBlender", Context::staticClass(),
                                     []() -> void* { return new ContextBlender(); });

ClassInfo* ContextBlender::staticClass()
{
    return &contextBlenderClass;
}

ClassInfo* ContextBlender::getClass() const
{
    return &contextBlenderClass;
}

ContextBlender::ContextBlender()
{
    // The camera already held is deleted before pCamera is overwritten, so it is not leaked.
    delete pCamera;
    pCamera = new CameraBlender();
}

ContextBlender::~ContextBlender() {}

CameraBlender* ContextBlender::getBlender() const
{
    return static_cast<CameraBlender*>(pCamera);
}
