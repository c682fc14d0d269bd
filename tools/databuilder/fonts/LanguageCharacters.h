#pragma once
// The characters a language's texts use, read from its data file, and the character sets
// that the Japanese and Korean fonts always cover.
//
// Language data file (UTF-8, "<iso code>.txt"): lines that are empty or begin with '#' are
// comments; every other line is `<id> <IDENTIFIER> "<text>"`, the text being everything
// between the first and the last double quote. Escapes inside the text: \\ a backslash,
// \" a double quote, \xHH the character with hexadecimal code HH. Only the texts count:
// comments and identifiers add no characters. Bytes that are not valid UTF-8 are skipped.
#include <cstdint>
#include <set>
#include <string>

namespace databuilder
{

class LanguageCharacters
{
public:
    // Every character of the texts in the file content.
    static std::set<uint32_t> fromTexts(const std::string& content);

    // Reads "<dir>/<isoCode>.txt"; false (and nothing added) when there is no such file.
    static bool read(const std::string& dir, const std::string& isoCode, std::set<uint32_t>& out);

    // What a CJK font always covers besides the texts: for "Japanese" the kana, the CJK
    // punctuation and the full-width forms; for "Korean" the compatibility jamo and the
    // full-width forms.
    static std::set<uint32_t> always(const std::string& codePage);

    // Used while a language's file does not exist yet: for "Japanese" the kana with the
    // 2965 first-level kanji of JIS X 0208, for "Korean" the 2350 Hangul syllables of
    // KS X 1001 (both taken from the C library's converters).
    static std::set<uint32_t> withoutTexts(const std::string& codePage);
};

} // namespace databuilder
