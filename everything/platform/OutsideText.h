#ifndef OUTSIDETEXT_H
#define OUTSIDETEXT_H

// Text that did not come from the program itself (server replies, files a user can edit) made
// fit to show and to log. A reply can be a megabyte on one line, a million short lines, or hold
// control bytes: the colour-markup marker (30) would be parsed as markup, and a text wider than
// any screen would still be measured, wrapped and rendered into the font cache whole. Every path
// that shows or logs such text passes it through here first:
// - plain: each character that is no printable code point (C0 controls, DEL, C1 controls,
//   surrogates, values above U+10FFFF) becomes '?', a tab a space; so no markup survives;
// - bounded: a text longer than its limit keeps its first characters and ends in "...";
// - a reply's lines: at most a number of lines, and when more came, one more line that says how
//   many lines were left out, in figures alone ("... (+N)"), as it shows in every language.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class OutsideText
{
public:
    static constexpr size_t LINE_CHARS = 256; // a reply line: a few rows of the widest text area
    static constexpr size_t REPLY_LINES = 24; // a reply: more than a screen's worth of rows
    static constexpr wchar_t REPLACEMENT = L'?';

    // text plain, and cut to maxChars characters ("..." included) when longer.
    static std::wstring plain(const std::wstring& text, size_t maxChars = LINE_CHARS);
    // Reply bytes decoded (decodeText) and split at LF (a CR ending a line dropped), each line
    // plain and cut to maxLineChars. At most maxLines lines; when the reply held N more, a last
    // line "... (+N)" follows them. An empty reply gives no line.
    static std::vector<std::wstring> lines(const uint8_t* bytes, size_t size, size_t maxLines = REPLY_LINES,
                                           size_t maxLineChars = LINE_CHARS);
    // Whether c is shown as itself.
    static bool isPrintable(wchar_t c);
};

#endif
