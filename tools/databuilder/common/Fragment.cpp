/*
 * Writes fragments in the little-endian VKDF layout and parses them back through a bounds-checked
 * Reader. It also provides the whole-file read, replace-by-rename write and directory helpers used
 * for fragment files. serialize and parse must agree field by field: pass, kind, two reserved
 * bytes, then the length-prefixed archive and path, the size, and the length-prefixed stored
 * bytes.
 */
#include "Fragment.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "ByteOrder.h"

namespace databuilder
{

namespace
{

// Lowest byte first, matching readLE32 on the reading side.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
// A 32-bit length prefix followed by the bytes, the form Reader::bytes and Reader::text read back.
void putBytes(std::vector<uint8_t>& out, const void* p, size_t n)
{
    put32(out, uint32_t(n));
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}

// A cursor that refuses to read past the end.
struct Reader
{
    const std::vector<uint8_t>& b;
    size_t at = 0;
    bool ok = true;
    // Once a read fails, ok stays false and every later read returns zero or leaves its output
    // untouched, so callers can check once at the end. Comparing size - at with n cannot overflow,
    // because at never passes the size.
    bool need(size_t n)
    {
        if (!ok || b.size() - at < n)
            ok = false;
        return ok;
    }
    uint32_t u32()
    {
        if (!need(4))
            return 0;
        const uint32_t v = readLE32(&b[at]);
        at += 4;
        return v;
    }
    uint8_t u8()
    {
        if (!need(1))
            return 0;
        return b[at++];
    }
    void bytes(std::vector<uint8_t>& out)
    {
        const uint32_t n = u32();
        if (!need(n))
            return;
        // need(n) has already confirmed that at + n is within the buffer.
        out.assign(b.begin() + long(at), b.begin() + long(at + n));
        at += n;
    }
    void text(std::string& out)
    {
        const uint32_t n = u32();
        if (!need(n))
            return;
        out.assign(reinterpret_cast<const char*>(b.data()) + at, n);
        at += n;
    }
};

} // namespace

std::vector<uint8_t> Fragment::serialize() const
{
    std::vector<uint8_t> out;
    out.insert(out.end(), {'V', 'K', 'D', 'F'});
    put32(out, 1);
    put32(out, uint32_t(entries.size()));
    for (const FragmentEntry& e : entries)
    {
        out.push_back(e.pass);
        out.push_back(e.bImage ? 1 : 0);
        // Two reserved bytes keep the header four bytes long; parse reads and ignores them.
        out.push_back(0);
        out.push_back(0);
        putBytes(out, e.archive.data(), e.archive.size());
        putBytes(out, e.path.data(), e.path.size());
        put32(out, uint32_t(e.size));
        putBytes(out, e.stored.data(), e.stored.size());
    }
    return out;
}

bool Fragment::parse(const std::vector<uint8_t>& bytes, Fragment& out, std::string* error)
{
    auto fail = [error](const std::string& m)
    {
        if (error)
            *error = m;
        return false;
    };
    out.entries.clear();
    Reader r{bytes};
    // need(4) ensures memcmp stays inside the buffer; empty or tiny input fails here.
    if (!r.need(4) || std::memcmp(bytes.data(), "VKDF", 4) != 0)
        return fail("not a fragment file");
    // need only checks and does not advance, so the cursor is moved past the magic by hand.
    r.at = 4;
    if (r.u32() != 1)
        return fail("unknown fragment version");
    const uint32_t count = r.u32();
    // The loop also stops at the first failed read. A large bogus count cannot run far, because
    // every entry consumes at least 20 bytes.
    for (uint32_t i = 0; i < count && r.ok; ++i)
    {
        FragmentEntry e;
        e.pass = r.u8();
        e.bImage = r.u8() != 0;
        r.u8();
        r.u8();
        r.text(e.archive);
        r.text(e.path);
        e.size = int32_t(r.u32());
        r.bytes(e.stored);
        // A partly read entry is not kept; the failure is reported below as "cut short".
        if (!r.ok)
            break;
        // Only pass 1 and pass 2 are accepted.
        if (e.pass != 1 && e.pass != 2)
            return fail("entry " + e.path + ": bad pass");
        if (e.size < 0)
            return fail("entry " + e.path + ": negative size");
        out.entries.push_back(std::move(e));
    }
    if (!r.ok)
        return fail("fragment cut short");
    // Input is rejected unless the last entry ends exactly at the end of the data.
    if (r.at != bytes.size())
        return fail("trailing bytes after the last entry");
    return true;
}

bool Fragment::writeFile(const std::string& path, std::string* error) const
{
    if (writeWholeFile(path, serialize()))
        return true;
    if (error)
        *error = "cannot write " + path;
    return false;
}

bool Fragment::readFile(const std::string& path, Fragment& out, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes))
    {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    // parse's reason gets the path in front of it.
    std::string why;
    if (!parse(bytes, out, &why))
    {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    out.clear();
    // Reads in 64 KiB chunks until fread returns 0, then uses ferror to tell end of file from a
    // read error.
    uint8_t buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The data goes to a ".part" file beside the target, which is then renamed over it, so a
    // reader sees either the old file or the whole new one.
    const std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    // An empty vector counts as written without calling fwrite.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    // On any failure the temporary file is removed and the target is left as it was.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0)
    {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void makeDirectories(const std::string& path)
{
    // Calls mkdir on each prefix that ends before a '/' and then on the full path, so "a/b/c"
    // creates a, a/b and a/b/c in turn. Errors such as a folder already existing are ignored.
    // Starting at 1 skips the empty prefix of an absolute path.
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            mkdir(path.substr(0, i).c_str(), 0755);
}

} // namespace databuilder
