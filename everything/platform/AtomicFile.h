#ifndef ATOMICFILE_H
#define ATOMICFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Replaces a file so that a crash or a kill at any moment leaves either the old file or the
// new one, whole: the bytes go to a temporary file in the same folder (same file system, so
// the rename is atomic), every write and the sync are checked, and only then is the temporary
// renamed over the target (and the folder synced so the rename itself survives a power cut). On
// any failure the temporary is removed, the old file stays as it was and the answer is false, with
// the failed step and the system's reason in error when it is given ("writing: No space left on
// device"); the caller names the file and decides whom to tell. Threads may save at once: each
// write has a temporary of its own.
//
// A path that is a symbolic link (a player's file linked into a synced or backed-up folder) is
// saved through it: the chain of links is followed, each relative one from its own folder, and
// the file at its end is the target, made there when it does not exist yet. The temporary lies
// beside that target and is renamed over it, so the links stay links and keep leading to the new
// bytes. A chain that does not end fails ("following the link: Too many levels of symbolic
// links"), and so does a link to anything but a file, a folder or nothing, which is not ours to
// replace ("replacing the file: a FIFO, not a regular file"); a folder, as in the path's own
// place, fails the rename.
//
// The temporary is named after the target: "<target>.<pid>.<n>.tmp", and its writer holds a lock
// on it (flock) from its creation until after the rename. A process killed in between leaves it
// behind, never read; no later save reuses the name (the counter and the process id make it new
// each time), so removeLeftoverTemporaries takes such files away when the program starts.
//
// unread, when given, says that the program has not read the file at path: it was missing, or
// could not be reached, when the program loaded its files, so the program runs on defaults. Only
// the file this program itself last put at the target, unchanged since (unread->placed), or
// nothing, is then replaced, by a rename over it as any save does; any other file found there is
// one the program has never seen (a drive mounted late, a synced folder filled in while it ran, a
// backup copied over it), and the save must not destroy it: it is kept whole within its own folder
// as "<target>.unread" (".unread.2" ... ".unread.999", never over one already there), each such
// name in unread->keptAside, before or as the new file takes the target's name. The file found is
// first linked to its new name and then exchanged for the new file in one step (RENAME_EXCHANGE),
// and what came out of the target is checked against what was kept: a file that arrived in between
// is kept too. Where the file system has hard links but no such exchange, the new file is renamed
// over the target once the link is made; a file that arrives between the two calls is replaced, as
// at any save. Either way the target holds a whole file at every moment. Only where the file system
// has no hard links either is the file found moved aside by a rename (never removed from the target
// by an unlink, which could take a newcomer with it) and the new file placed where nothing is; a
// kill between the two then leaves the target empty, with the file found whole under its new name.
// A folder there fails the save, as it does in the other mode. On success unread->placed names the
// new file.
//
// The program's own file is known by its device and inode together with its size and modification
// time, as it was written: a file written over in place (cp), or a new one that got the freed inode
// number back, is another file. Its change time is left out, for a hard link made to the file (an
// hourly backup) changes it and nothing of what the file holds.
struct PlacedFile
{
    uint64_t device = 0; // st_dev
    uint64_t inode = 0;  // st_ino
    int64_t size = 0;    // st_size
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
};
struct UnreadFile
{
    bool bPlaced = false; // the program has put a file at the target: the one a save may replace
    PlacedFile placed;    // that file, as the program wrote it
    std::vector<std::wstring> keptAside; // out: each file the last save kept aside, by its whole path
};
bool writeFileAtomically(const std::wstring& path, const void* bytes, size_t size,
                         std::wstring* error = nullptr, UnreadFile* unread = nullptr);

// Removes the temporaries that saves of path left behind when they were cut off: in the folder of
// the file at the end of path's links, the regular files named "<target>.<pid>.<n>.tmp" (both
// numbers decimal) whose writer is gone. A writer holds the lock on its temporary until after the rename;
// one named after a process that still runs is left alone as well, locked or not, because another
// copy of the program may have made it a moment ago and not locked it yet. Other names, links and
// folders are never touched. removed receives the whole path of each file removed.
void removeLeftoverTemporaries(const std::wstring& path, std::vector<std::wstring>& removed);

// Follows path through symbolic links to the name a save replaces: the first that is no link,
// or that does not exist yet (a dangling link's target, made by the save). A relative link counts
// from the folder the link lies in, as the system takes it; the folders on the way are left to
// the system. bLinked tells whether any link was followed. 0, or ELOOP for a chain that does not
// end, or the errno of a link that could not be read.
int followLinks(std::string& path, bool& bLinked);

#endif
