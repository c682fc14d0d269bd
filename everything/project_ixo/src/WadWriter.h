#pragma once
// Writes WAD data archives in the layout of WadArchive.h: the header, the directory with
// every name scrambled by WadArchive::kNameMask, then each entry's stored bytes in
// directory order. Entries keep the order they were added in; the same entries added in
// the same order give byte-identical archives.
#include <cstdint>
#include <string>
#include <vector>

class WadWriter
{
public:
    // An entry ready to be written: its name, its file size and the bytes to store (the
    // file itself, or its zlib stream when that is smaller).
    struct PreparedEntry
    {
        std::string name;
        int32_t size = 0;
        std::vector<uint8_t> stored;

        bool isCompressed() const { return int64_t(stored.size()) != int64_t(size); }
    };

    // Compresses the bytes with zlib (level 6) and keeps the compressed form only when it
    // is smaller than the file; with bAllowCompression false the bytes are stored as they
    // are. Files of 2 GiB or more cannot be stored (the fields are 32-bit signed).
    static PreparedEntry prepare(const std::string& name, std::vector<uint8_t> bytes,
                                 bool bAllowCompression = true);

    // Appends an entry. Fails with a message (leaving the writer unchanged) when the name
    // cannot be stored (WadArchive::checkName), is already in the archive, or the entry's
    // sizes do not fit the fields.
    bool add(PreparedEntry entry, std::string* error = nullptr);
    bool addFile(const std::string& name, std::vector<uint8_t> bytes, std::string* error = nullptr)
    {
        return add(prepare(name, std::move(bytes)), error);
    }

    size_t entryCount() const { return entries_.size(); }
    const std::vector<PreparedEntry>& entries() const { return entries_; }

    // The whole archive. Fails when it would reach 2 GiB (offsets are 32-bit signed).
    bool build(std::vector<uint8_t>& out, std::string* error = nullptr) const;

private:
    std::vector<PreparedEntry> entries_;
};
