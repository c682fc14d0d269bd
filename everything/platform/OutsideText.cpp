#include "OutsideText.h"

#include "ByteBuffer.h"
#include "WideString.h"

namespace
{
const wchar_t ELLIPSIS[] = L"...";
const size_t ELLIPSIS_CHARS = 3;
} // namespace

bool OutsideText::isPrintable(wchar_t c)
{
    const int64_t code = static_cast<int64_t>(c);
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return false;
    if (code >= 0xD800 && code <= 0xDFFF)
        return false;
    return code <= 0x10FFFF;
}

std::wstring OutsideText::plain(const std::wstring& text, size_t maxChars)
{
    const bool cut = text.size() > maxChars;
    // The dots take the place of the last characters kept, unless the limit is too small for them.
    const size_t kept =
        !cut ? text.size() : (maxChars > ELLIPSIS_CHARS ? maxChars - ELLIPSIS_CHARS : maxChars);
    std::wstring out;
    out.reserve(cut ? maxChars : kept);
    for (size_t i = 0; i < kept; ++i)
    {
        const wchar_t c = text[i];
        if (c == L'\t')
            out += L' ';
        else
            out += isPrintable(c) ? c : REPLACEMENT;
    }
    if (cut && maxChars > ELLIPSIS_CHARS)
        out += ELLIPSIS;
    return out;
}

std::vector<std::wstring> OutsideText::lines(const uint8_t* bytes, size_t size, size_t maxLines,
                                             size_t maxLineChars)
{
    std::vector<std::wstring> result;
    if (!bytes || size == 0)
        return result;
    const std::wstring text = decodeText(bytes, size);
    size_t start = 0;
    size_t leftOut = 0; // lines beyond maxLines
    while (start < text.size())
    {
        size_t end = text.find(L'\n', start);
        const size_t next = end == std::wstring::npos ? text.size() : end + 1;
        if (end == std::wstring::npos)
            end = text.size();
        if (result.size() < maxLines)
        {
            size_t length = end - start;
            if (length > 0 && text[start + length - 1] == L'\r')
                --length;
            // One character more than the limit tells plain that the line was longer.
            const size_t taken = length > maxLineChars ? maxLineChars + 1 : length;
            result.push_back(plain(text.substr(start, taken), maxLineChars));
        }
        else
        {
            ++leftOut;
        }
        start = next;
    }
    // In figures alone: the line shows on every language's screen.
    if (leftOut > 0)
        result.push_back(formatString(L"... (+%u)", static_cast<unsigned>(leftOut)));
    return result;
}
