#ifndef MEMORYINIFILE_H
#define MEMORYINIFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "AtomicFile.h"

class ByteBuffer;

// An ini file held in memory as sections of key and value wide strings.
//
// Text form. Reading: the bytes are decoded by decodeText (a UTF-8 byte-order mark or the FF FE
// mark of raw 4-byte characters is honoured; without a mark the bytes are UTF-8), split into lines
// at LF (a CR before the LF is dropped) and each line trimmed of spaces, tabs, CR and LF. Empty
// lines are skipped. A line without '=' opens the section named by the line without its first and
// last characters, whatever they are (there are no comments). Any other line is a key (everything
// before the first '=') and a value (everything after it), neither trimmed. Lines before the first
// section line belong to the section with the empty name. The first occurrence of a key in a
// section wins. Nothing in the text can fail: every non-empty line is a section or a key line.
// Writing: a UTF-8 byte-order mark, then per section "[name]", one "key=value" line per key and an
// empty line; lines end with LF. Section and key order is the hash tables' and means nothing.
// A value or key read from a file never holds a line end (lines are split at LF), so the written
// text reads back as the same sections, keys and values; a text set by the program with a LF in
// it would not, and the program sets none.
//
// Typed values: booleans are written "Yes"/"No" and read true exactly when the value begins with a
// capital Y; integers "%d"; doubles "%.8lf" with "." as decimal point whatever the locale; a value
// that does not begin with a number reads 0.
class MemoryIniFile
{
public:
    typedef std::unordered_map<std::wstring, std::wstring> Section;

    // The most bytes an ini file read from the disk may hold. The configurations are a few
    // kilobytes; the parse holds the text about nine times over (the bytes, the wide text, its
    // lines), so a damaged or hostile file far above any real one is refused unread.
    static constexpr int32_t kMostFileBytes = 4 << 20;

    // Loads the file at once when the FileManager says it exists (following its bReadFromDisk
    // flag); otherwise starts empty. From the disk, a file that is there but cannot be read (a
    // folder, a FIFO, more than kMostFileBytes, no permission) starts empty too, with the reason
    // in unreadable; the caller decides what such a file means.
    explicit MemoryIniFile(const std::wstring& fileName);
    // Parses the bytes; the file name stays empty, so save() writes nowhere.
    explicit MemoryIniFile(const ByteBuffer& bytes);
    virtual ~MemoryIniFile();

    // Replaces the sections with those of the text form's bytes (above). Every text is an ini
    // text, so this never fails; the error text is there for the signature that every parser of
    // outside data shares.
    bool parse(const uint8_t* data, size_t size, std::wstring& error);

    // Replaces the file at the stored name with the whole text, atomically: a temporary file in
    // the same folder, checked writes, sync, rename (writeFileAtomically). False, with the old
    // file untouched and the contents in memory kept, when it cannot (or the name is empty); a
    // file that cannot be written is named with the system's reason in the log and on standard
    // error. A file never read is not replaced but kept aside first (bNeverRead).
    bool save();
    // The bytes save writes.
    std::string toText() const;

    // The section's key table, created empty when missing.
    Section& getSection(const std::wstring& section);

    // A missing key is fatal.
    std::wstring getString(const std::wstring& section, const std::wstring& key);
    bool getBool(const std::wstring& section, const std::wstring& key);
    int32_t getInt(const std::wstring& section, const std::wstring& key);
    double getDouble(const std::wstring& section, const std::wstring& key);

    void setString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    void setBool(const std::wstring& section, const std::wstring& key, bool value);
    void setInt(const std::wstring& section, const std::wstring& key, int32_t value);
    void setDouble(const std::wstring& section, const std::wstring& key, double value);

    bool hasKey(const std::wstring& section, const std::wstring& key);
    int deleteKey(const std::wstring& section, const std::wstring& key);

    // The read-with-default pattern of every engine part: a missing key is written with the default,
    // then the value is read back.
    std::wstring readString(const std::wstring& section, const std::wstring& key,
                            const std::wstring& fallback);
    bool readBool(const std::wstring& section, const std::wstring& key, bool fallback);
    int32_t readInt(const std::wstring& section, const std::wstring& key, int32_t fallback);
    double readDouble(const std::wstring& section, const std::wstring& key, double fallback);
    // What a range reader makes of a number outside its range.
    enum OutOfRange
    {
        OUT_OF_RANGE_DEFAULT, // the default: a limit would work poorly (a frame step of 1 ms)
        OUT_OF_RANGE_NEAREST  // the nearest limit: it works as well as any value inside (a rate)
    };
    // The same for a number its reader can work with only inside lowest..highest (a zero
    // period, a division by a dead zone of 1, a frame step of 0): a value outside the range is
    // replaced as outside says, and what is not a number at all (text, NaN, infinity) by the
    // default; the value used is written back so that the file heals. The default itself always
    // passes, as it may be a marker outside the range (-1: the desktop's size).
    int32_t readIntInRange(const std::wstring& section, const std::wstring& key, int32_t fallback,
                           int32_t lowest, int32_t highest, OutOfRange outside = OUT_OF_RANGE_DEFAULT);
    double readDoubleInRange(const std::wstring& section, const std::wstring& key, double fallback,
                             double lowest, double highest, OutOfRange outside = OUT_OF_RANGE_DEFAULT);

    std::wstring fileName;
    std::unordered_map<std::wstring, Section> sections;
    std::wstring unreadable; // why the file on the disk was not read; empty when read or missing
    // The file at fileName was not read (missing, or not to be read), so the contents are not its:
    // a save then replaces only the file it last wrote there (unreadFile), and any other file found
    // there is kept aside (writeFileAtomically), with a line in the log and on standard error.
    bool bNeverRead = true;
    UnreadFile unreadFile; // the file the saves last put at fileName, while bNeverRead
};

#endif
