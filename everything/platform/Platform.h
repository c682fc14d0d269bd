#ifndef PLATFORM_H
#define PLATFORM_H

// The operating-system side of the engine: folders, files, the process, the clock, the
// environment and the command line. Paths are wide inside the program and UTF-8 at every system
// call. Including this header brings the text toolkit and the streams with it.

#include <cstdint>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "DateTime.h"
#include "FileStream.h"
#include "MemoryStream.h"
#include "WideString.h"

// The build's identity: the program's files are named after the build id.
extern const wchar_t* const BUILD_ID;      // "BrenqWelkodemo"
extern const wchar_t* const BUILD_VERSION; // "3.06"
extern const wchar_t* const BUILD_PATCH;   // "c"
// The maker's web server: home page, score table, crash reports and score uploads. A reserved
// example domain until the real server is decided.
extern const wchar_t* const WEB_SERVER_HOST; // "www.tessaly.example"

// Folders (each with its trailing "/").
std::wstring getUserDataFolder();    // HOME/.QZdata/Tessaly/BrenqWelkodemo/3.06/, levels created
std::wstring getHomeDataFolder();    // HOME/.QZdata (created), or "." when HOME is unset or empty
std::wstring getSaveDataFolder();    // the per-user folder
std::wstring getApplicationFolder(); // the running program's folder
std::wstring getExecutableFolder();  // the same without the trailing "/"; "./" when unknown

// Files and folders; failures are not reported.
bool doesFileExist(const std::wstring& path); // a regular file opens for reading there
void deleteFile(const std::wstring& path);
void renameFile(const std::wstring& oldPath, const std::wstring& newPath);
void copyFile(const std::wstring& source, const std::wstring& target);
void createDirectory(const std::wstring& path); // mode 0755
// Moves a user file that cannot be used out of the way, so that the next save writes a fresh one
// and the old one stays for a look: to fileName + ".damaged" in the same folder, or ".damaged.N"
// (N = 2..999) when that name is taken; past that the last name is reused, so that a folder full
// of old copies cannot stall the start. A symbolic link whose chain ends at a regular file keeps
// that file aside instead, in its own folder, and stays a link (keptName is then the kept copy's
// whole path). keptName receives the name; returns 0 or the rename's errno.
int keepDamagedFile(const std::wstring& folder, const std::wstring& fileName, std::wstring& keptName);
void setCurrentDirectory(const std::wstring& path);
std::wstring getCurrentDirectory(); // "Unknown" when it cannot be read

// The process.
[[noreturn]] void exitProcess();           // exit status 255; no destructor runs
void printError(const std::wstring& text); // "*** ERROR *** %s\n" on standard output
// A hang-up (the terminal or the session closing) ends the program as a termination request
// does, with every file saved: SDL turns SIGINT and SIGTERM into its quit event but leaves SIGHUP
// to end the process at once. catchHangup notes each SIGHUP instead (unless the program's starter
// ignores it, as under nohup: SDL, too, keeps an ignored SIGTERM ignored); the main loop asks
// takeHangup once a pass and then handles a quit event.
void catchHangup();
bool takeHangup(); // true once for the hang-ups noted since the last call
// Sleeps for milliseconds. Takes an int: an unsigned argument would pick the C library's
// sleep, which counts seconds.
void sleep(int milliseconds);
// Seconds of a monotonic clock at 1 ms resolution. Not the game clock.
double getAbsoluteTime();

// Environment and build.
std::wstring getSystemLanguage();   // first two characters of LANG; empty when unset
std::wstring getPlatformName();     // "LINUX"
std::wstring getBuildDescription(); // "BrenqWelkodemo v3.06.c 64bit " on a 64-bit build
std::wstring getBuildVariant();     // empty
uint32_t getMachineId();

// The command line, stored by main for the log header. The arguments exclude the program name.
void storeCommandLine(int argc, char** argv); // argv decoded from UTF-8
void setProgramName(const std::wstring& name);
void addCommandLineArgument(const std::wstring& argument);
void clearCommandLine();
const std::wstring& getProgramName();
const std::vector<std::wstring>& getCommandLineArguments();
bool hasArgument(const std::wstring& argument);
std::wstring getArgumentValue(const std::wstring& argument);

#endif
