#ifndef WIDESTRING_H
#define WIDESTRING_H

// The program's text toolkit. Text inside the program is wide (std::wstring, 4-byte characters
// holding Unicode code points); 8-bit text appears only at the edges and crosses them as UTF-8.

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

// Longest result of the formatting worker, in wide characters, terminating zero included.
const int FORMAT_BUFFER_CHARS = 65536;

// printf-style formatting over a wide format in which every "%s" takes a wide string. A result
// that does not fit FORMAT_BUFFER_CHARS (or cannot be converted) becomes "<XXX>".
std::wstring formatString(const wchar_t* format, ...);
void formatStringTo(std::wstring& output, const wchar_t* format, ...);
std::wstring formatStringV(const wchar_t* format, va_list args);

// Editing, in place.
void replaceAll(std::wstring& text, const std::wstring& search, const std::wstring& replacement);
void toLowerCase(std::wstring& text);
void toUpperCase(std::wstring& text);
void trim(std::wstring& text); // spaces, tabs, CR and LF at both ends

// The part after the last '/' or '\\'; the whole path when it holds neither.
std::wstring extractFileName(const std::wstring& path);
// Pieces between separators; with LF as separator a CR ending a piece is dropped.
std::vector<std::wstring> splitString(const std::wstring& text, wchar_t separator);
std::wstring truncateAtZero(const std::wstring& text);

// Number parsing: leading blanks skipped, an optional sign, stops at the first character that
// does not fit; 0 when the text does not begin with a number or the number is out of range (an
// overflowing number is refused like any other malformed value, never wrapped).
int32_t parseInt(const std::wstring& text);
double parseDouble(const std::wstring& text);
int64_t parseInt64(const std::wstring& text);
// The decimal reader behind parseInt: false when the text does not begin with a number or the
// number lies outside lowest .. highest; value is set only on success.
bool parseDecimal(const std::wstring& text, int64_t lowest, int64_t highest, int64_t& value);
// The same for hexadecimal digits after an optional "0x", up to highest.
bool parseHexadecimal(const std::wstring& text, uint64_t highest, uint64_t& value);

// UTF-8 at the edges. Decoding never reads past the input; every byte that does not begin a
// well-formed sequence becomes U+FFFD. Zero bytes decode to zero characters.
std::wstring utf8ToWide(const std::string& text);
std::wstring utf8ToWide(const char* text, size_t length);
// Characters above U+FFFF become four bytes; values that are no code point become U+FFFD.
std::string wideToUtf8(const std::wstring& text);
// File paths are bytes to the system, and a folder's name need not be UTF-8 (a HOME of
// "/tmp/x\xff\xfey"). A path is decoded as UTF-8 except that each byte outside a well-formed
// sequence becomes U+DC80..U+DCFF (0xDC00 + the byte), and encoded back to exactly the bytes it
// came from, so a path from the system reaches the system again unchanged. Only file-system calls
// use these; text shown or stored uses the two above.
std::wstring pathToWide(const std::string& path);
std::string wideToPath(const std::wstring& path);
// Fixed-width text fields of stored records: the UTF-8 form of the text in a zero-filled field
// of fieldBytes, shortened by whole characters from its end until it leaves room for the
// terminator; and back, the bytes up to the first zero (at most the whole field).
void writeTextField(char* field, size_t fieldBytes, const std::wstring& text);
std::wstring readTextField(const char* field, size_t fieldBytes);

// Blends two packed colours (bytes R, G, B, A from the least significant) byte by byte,
// a + t * (b - a) truncated toward zero.
uint32_t lerpColor(uint32_t a, uint32_t b, float t);

#endif
