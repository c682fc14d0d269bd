#ifndef MEMORYFILE_H
#define MEMORYFILE_H

#include <string>

#include "ByteBuffer.h"
#include "IxoBase.h"

// The whole contents of one file, read through the FileManager (from the archives, or from the
// disk while its bReadFromDisk flag is up), counted in the resident bytes of memory files, and
// purgeable and reloadable any number of times. A file that turns out shorter than its stated
// size (it shrank after the size was taken) keeps its stated size with the missing end zeroed,
// so no byte of a loaded file is ever uninitialised.
class MemoryFile : public IxoBase
{
public:
    enum
    {
        FLAG_DELAYED_LOAD = 1, // with the setting bEnableDelayedLoad: verify now, load on first use
        FLAG_OWNER_LOADS = 2   // the constructor never loads: the derived class loads when it needs to
    };

    MemoryFile(const std::wstring& fileName, int flags);
    ~MemoryFile() override;

    // Loads the bytes unless they are loaded; also the reload after purge.
    void load();
    // Drops the bytes; load brings them back.
    void purge();

    ByteBuffer bytes;      // the contents; null and size 0 while not loaded
    std::wstring fileName; // as passed to the constructor; empty loads nothing
};

#endif
