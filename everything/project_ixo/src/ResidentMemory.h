#ifndef RESIDENTMEMORY_H
#define RESIDENTMEMORY_H

#include <cstdint>

// Bytes held in memory by each resource kind, process-wide. The part that owns the memory adds a
// resource's size when it becomes resident and subtracts it when it is purged or destroyed; the
// frame statistics, the memory warning and the OpenGL error policy only read them. 64 bits wide:
// a single image of 2^29 pixels already holds 2^31 bytes.
extern int64_t residentTextureBytes;
extern int64_t residentMemoryImageFileBytes;
extern int64_t residentSoundBytes;
extern int64_t residentStreamBytes;
extern int64_t residentMemoryFileBytes;

#endif
