#pragma once
// The code pages whose font archives the builder makes, and the tables that map a glyph
// sheet's symbol index to a Unicode code point.
#include <cstdint>
#include <string>
#include <vector>

namespace databuilder
{

class CodePageTables
{
public:
    // The Windows code page ("1252" or "1250") as 256 code points: index = byte value;
    // bytes the code page leaves undefined map to the code point of the same value.
    static std::vector<uint32_t> windows(const std::string& codePage);

    // The code page of a language's data file by its ISO code ("en" -> "1252", "ja" ->
    // "Japanese", ...), or empty for an unknown code.
    static std::string codePageOfLanguage(const std::string& isoCode);

    // The ISO codes of the eight languages, in language index order.
    static const std::vector<std::string>& languageCodes();
};

} // namespace databuilder
