#ifndef RESIDENTMEMORY_H
#define RESIDENTMEMORY_H

#include <cstdint>

// Bytes held in memory by each resource kind, process-wide. The part that owns the memory adds a
// resource's size when it becomes resident and subtracts it when it is purged or destroyed; the
// frame statistics, the memory warning and the OpenGL error policy only read them.
extern int32_t residentTextureBytes;
extern int32_t residentMemoryImageFileBytes;
extern int32_t residentSoundBytes;
extern int32_t residentStreamBytes;
extern int32_t residentMemoryFileBytes;

#endif
