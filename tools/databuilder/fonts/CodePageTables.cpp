/*
 * Maps each language to its code page, lists the language codes in index order, and copies the
 * program's built-in Windows tables for the glyph sheets.
 */
#include "CodePageTables.h"

#include "CodePage.h"

namespace databuilder
{

// Only "1250" selects the 1250 table; every other name, "Japanese" and "Korean" included, gets the
// 1252 table.
std::vector<uint32_t> CodePageTables::windows(const std::string& codePage)
{
    // The program's own tables, so that the sheets and the reader can never disagree.
    const uint32_t* table = CodePage::builtInTable(codePage == "1250" ? L"1250" : L"1252");
    return std::vector<uint32_t>(table, table + CodePage::BUILT_IN_ENTRIES);
}

std::string CodePageTables::codePageOfLanguage(const std::string& isoCode)
{
    if (isoCode == "en" || isoCode == "fr" || isoCode == "de" || isoCode == "it" || isoCode == "es")
        return "1252";
    if (isoCode == "pl")
        return "1250";
    if (isoCode == "ja")
        return "Japanese";
    if (isoCode == "ko")
        return "Korean";
    // Matching is exact, so an unlisted or upper-case code gives the empty string.
    return std::string();
}

const std::vector<std::string>& CodePageTables::languageCodes()
{
    static const std::vector<std::string> codes = {"en", "fr", "de", "it", "es", "ja", "ko", "pl"};
    return codes;
}

} // namespace databuilder
