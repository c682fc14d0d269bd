#pragma once
// The player's manual, "readme.htm" beside the program (Help -> Manual opens it): the player's
// sections of the project's README turned into plain HTML when the program's folder is packed, so
// the manual and the README are one text and never disagree.
//
// The README is read as the small Markdown it is written in: "## " opens a section, which runs to
// the next "## " (its "### " subsections with it, which the contents list under their section);
// blank lines separate paragraphs; a line beginning "- " opens a list item, and the indented lines
// after it continue the item; a line indented by four spaces outside a list is a block of
// commands; `text` is a command or file name. Everything else is text, with &, < and > escaped.
#include <string>
#include <vector>

namespace databuilder
{

class PlayerManual
{
public:
    static constexpr const char* kFileName = "readme.htm";

    // The README's sections the manual is made of, in the manual's order.
    static const std::vector<std::string>& sectionTitles();

    // The manual's HTML page from the README's text; false with a message naming the section
    // when one of sectionTitles is missing or empty.
    static bool build(const std::string& readme, std::string& html, std::string& error);
};

} // namespace databuilder
