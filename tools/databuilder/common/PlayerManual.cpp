/*
 * Converts selected "## " sections of a Markdown README into a single HTML page. splitSections
 * cuts the text into titled line lists, sectionHtml turns one list into paragraphs, lists, command
 * blocks and anchored "### " headings, and inlineHtml and escapeHtml handle the text inside them.
 * build picks the sections named by sectionTitles in that order and numbers their anchors s1, s2,
 * and so on. It joins a contents list with the bodies and fails on the first wanted section that
 * is missing or produces no HTML.
 */
#include "PlayerManual.h"

#include <sstream>

namespace databuilder
{
namespace
{

// Lines of a readable length in a browser window of any width.
const char* const kStyle =
    "<style>body { max-width: 46em; margin: 0 auto; padding: 0 1em; line-height: 1.4; }</style>\n";

// Only &, < and > are replaced; quotes pass through, as the output lands in element text rather
// than in attribute values.
std::string escapeHtml(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Text of a paragraph or list item: escaped, with `code` spans (an unpaired backquote stays).
std::string inlineHtml(const std::string& text)
{
    std::string out;
    size_t at = 0;
    while (at < text.size())
    {
        // When no opening quote is found, close is set to npos as well, so both the no-backquote
        // and the unpaired-backquote cases take the branch below. Example: "run `make` now"
        // becomes "run <code>make</code> now".
        const size_t open = text.find('`', at);
        const size_t close = open == std::string::npos ? open : text.find('`', open + 1);
        if (close == std::string::npos)
        {
            out += escapeHtml(text.substr(at));
            break;
        }
        out += escapeHtml(text.substr(at, open - at)) + "<code>" +
               escapeHtml(text.substr(open + 1, close - open - 1)) + "</code>";
        at = close + 1;
    }
    return out;
}

// A line shorter than the prefix compares unequal, so it gives false.
bool startsWith(const std::string& line, const char* prefix)
{
    return line.compare(0, std::string(prefix).size(), prefix) == 0;
}

// Drops leading spaces only; tabs and trailing spaces are kept, and an all-space line becomes
// empty.
std::string trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

// The lines of each "## " section, by title.
std::vector<std::pair<std::string, std::vector<std::string>>> splitSections(const std::string& readme)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;
    std::istringstream lines(readme);
    std::string line;
    while (std::getline(lines, line))
    {
        // Strips the carriage return of CRLF files so that headings and blank lines are
        // recognised.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Lines before the first heading belong to no section and are dropped. The "# " title
        // opens a nameless section, so the lines after it are not added to any wanted section.
        if (startsWith(line, "## "))
            sections.push_back({line.substr(3), {}});
        else if (startsWith(line, "# "))
            sections.push_back({std::string(), {}}); // the title: belongs to no section
        else if (!sections.empty())
            sections.back().second.push_back(line);
    }
    return sections;
}

// One section's body as HTML blocks. Its "### " subsections get the anchors anchor-1, anchor-2 ...,
// and their links are added to subsections.
std::string sectionHtml(const std::vector<std::string>& lines, const std::string& anchor,
                        std::string& subsections)
{
    std::string html;
    std::string paragraph;
    std::vector<std::string> items;
    std::string commands;
    int subsectionCount = 0;
    // Emits and clears whichever of paragraph, list or command block is pending. The callers keep
    // at most one of them non-empty at a time, except for a list that runs on across blank lines.
    auto flush = [&]()
    {
        if (!paragraph.empty())
            html += "<p>" + inlineHtml(paragraph) + "</p>\n";
        paragraph.clear();
        if (!items.empty())
        {
            html += "<ul>\n";
            for (const std::string& item : items)
                html += "<li>" + inlineHtml(item) + "</li>\n";
            html += "</ul>\n";
        }
        items.clear();
        if (!commands.empty())
            html += "<pre>" + escapeHtml(commands) + "</pre>\n";
        commands.clear();
    };
    for (const std::string& line : lines)
    {
        const std::string text = trimmed(line);
        if (text.empty())
        {
            // A blank line ends a paragraph or a block of commands; a list goes on after one
            // only with another item.
            if (!paragraph.empty() || !commands.empty())
                flush();
            continue;
        }
        // Tested on the untrimmed line, so an indented "### " is not a heading. Anchors continue
        // the section's own, e.g. "s2-1" and "s2-2" for section s2.
        if (startsWith(line, "### "))
        {
            flush();
            const std::string id = anchor + "-" + std::to_string(++subsectionCount);
            const std::string title = inlineHtml(line.substr(4));
            html += "<h3 id=\"" + id + "\">" + title + "</h3>\n";
            subsections += "<li><a href=\"#" + id + "\">" + title + "</a></li>\n";
        }
        else if (startsWith(line, "- "))
        {
            if (!paragraph.empty() || !commands.empty())
                flush();
            items.push_back(line.substr(2));
        }
        else if (!items.empty() && startsWith(line, "  "))
            items.back() += " " + text;
        else if (startsWith(line, "    "))
        {
            if (!paragraph.empty() || !items.empty())
                flush();
            // Only the first four spaces are removed, so deeper indentation survives inside the
            // pre block.
            commands += line.substr(4) + "\n";
        }
        else
        {
            if (!items.empty() || !commands.empty())
                flush();
            paragraph += paragraph.empty() ? text : " " + text;
        }
    }
    flush();
    return html;
}

} // namespace

const std::vector<std::string>& PlayerManual::sectionTitles()
{
    static const std::vector<std::string> titles = {"How to play", "The menus", "Your files",
                                                    "What it does not do"};
    return titles;
}

bool PlayerManual::build(const std::string& readme, std::string& html, std::string& error)
{
    const auto sections = splitSections(readme);
    std::string title = "Vantorra KLD";
    // Without a leading "# " line the fixed fallback title is used. If the README has no newline,
    // find returns npos and substr takes the rest of the text.
    if (startsWith(readme, "# "))
        title = readme.substr(2, readme.find('\n') - 2); // to the end when there is one line
    std::string body;
    std::string contents;
    int number = 0;
    for (const std::string& wanted : sectionTitles())
    {
        const std::vector<std::string>* lines = nullptr;
        // No break, so if the README repeats a title, the last section with it is used.
        for (const auto& section : sections)
            if (section.first == wanted)
                lines = &section.second;
        const std::string anchor = "s" + std::to_string(++number);
        std::string subsections;
        // A section present but holding only blank lines gives an empty body and is reported as
        // missing.
        const std::string sectionBody = lines ? sectionHtml(*lines, anchor, subsections) : std::string();
        if (sectionBody.empty())
        {
            error = "the README has no section \"" + wanted + "\" for the manual";
            return false;
        }
        contents += "<li><a href=\"#" + anchor + "\">" + escapeHtml(wanted) + "</a>";
        if (!subsections.empty())
            contents += "\n<ul>\n" + subsections + "</ul>\n";
        contents += "</li>\n";
        body += "<h2 id=\"" + anchor + "\">" + escapeHtml(wanted) + "</h2>\n" + sectionBody;
    }
    html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           escapeHtml(title) + " manual</title>\n" + kStyle + "</head>\n<body>\n<h1>" + escapeHtml(title) +
           "</h1>\n<ul>\n" + contents + "</ul>\n" + body + "</body>\n</html>\n";
    return true;
}

} // namespace databuilder
