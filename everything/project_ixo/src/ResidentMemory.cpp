/*
 * Defines the process-wide resident byte counters, each starting at zero.
 */
#include "ResidentMemory.h"

int64_t residentTextureBytes = 0;
int64_t residentMemoryImageFileBytes = 0;
int64_t residentSoundBytes = 0;
int64_t residentStreamBytes = 0;
int64_t residentMemoryFileBytes = 0;
