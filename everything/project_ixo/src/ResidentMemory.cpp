#include "ResidentMemory.h"

int32_t residentTextureBytes = 0;
int32_t residentMemoryImageFileBytes = 0;
int32_t residentSoundBytes = 0;
int32_t residentStreamBytes = 0;
int32_t residentMemoryFileBytes = 0;
