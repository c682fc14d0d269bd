#include "WideString.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace
{

// Rewrites a wide format so that every string conversion takes a wide string: a plain "s"
// conversion (flags, width and precision allowed) gains the "l" length modifier. "%%" is a
// literal percent sign and stays as it is.
std::wstring widenStringConversions(const wchar_t* format)
{
    std::wstring out;
    const wchar_t* p = format;
    while (*p)
    {
        if (*p != L'%')
        {
            out += *p++;
            continue;
        }
        out += *p++;
        if (*p == L'%')
        {
            out += *p++;
            continue;
        }
        // Flags, width, precision (digits, '*', '.', '$' of positional arguments).
        bool hasLength = false;
        while (*p && std::wcschr(L"-+ #0'123456789*.$", *p))
            out += *p++;
        while (*p && std::wcschr(L"hlLqjzt", *p))
        {
            hasLength = true;
            out += *p++;
        }
        if (*p == L's' && !hasLength)
            out += L'l';
        if (*p)
            out += *p++;
    }
    return out;
}

const wchar_t* const FORMAT_FAILED = L"<XXX>";

} // namespace

std::wstring formatStringV(const wchar_t* format, va_list args)
{
    if (!format)
        return FORMAT_FAILED;
    const std::wstring wideFormat = widenStringConversions(format);

    // Most texts are short: try a small buffer first and fall back to the full one. The result
    // is the text up to its first zero character (a "%lc" of 0 ends it there).
    wchar_t small[512];
    va_list attempt;
    va_copy(attempt, args);
    int written = std::vswprintf(small, sizeof(small) / sizeof(small[0]), wideFormat.c_str(), attempt);
    va_end(attempt);
    if (written >= 0)
        return std::wstring(small);

    std::vector<wchar_t> buffer(FORMAT_BUFFER_CHARS);
    va_list full;
    va_copy(full, args);
    written = std::vswprintf(buffer.data(), buffer.size(), wideFormat.c_str(), full);
    va_end(full);
    if (written < 0)
        return FORMAT_FAILED;
    return std::wstring(buffer.data());
}

std::wstring formatString(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring result = formatStringV(format, args);
    va_end(args);
    return result;
}

void formatStringTo(std::wstring& output, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    output = formatStringV(format, args);
    va_end(args);
}

void replaceAll(std::wstring& text, const std::wstring& search, const std::wstring& replacement)
{
    if (search.empty())
        return;
    size_t position = 0;
    while ((position = text.find(search, position)) != std::wstring::npos)
    {
        text.replace(position, search.size(), replacement);
        position += replacement.size();
    }
}

void toLowerCase(std::wstring& text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

void toUpperCase(std::wstring& text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

void trim(std::wstring& text)
{
    const wchar_t* const blanks = L" \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
    {
        text.clear();
        return;
    }
    const size_t last = text.find_last_not_of(blanks);
    text = text.substr(first, last - first + 1);
}

std::wstring extractFileName(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L"/\\");
    if (separator == std::wstring::npos)
        return path;
    return path.substr(separator + 1);
}

std::vector<std::wstring> splitString(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> pieces;
    size_t start = 0;
    size_t found;
    while ((found = text.find(separator, start)) != std::wstring::npos)
    {
        std::wstring piece = text.substr(start, found - start);
        if (separator == L'\n' && !piece.empty() && piece.back() == L'\r')
            piece.pop_back();
        pieces.push_back(piece);
        start = found + 1;
    }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

void writeTextField(char* field, size_t fieldBytes, const std::wstring& text)
{
    std::memset(field, 0, fieldBytes);
    std::wstring shortened = text;
    std::string utf8 = wideToUtf8(shortened);
    while (utf8.size() > fieldBytes - 1 && !shortened.empty())
    {
        shortened.pop_back();
        utf8 = wideToUtf8(shortened);
    }
    std::memcpy(field, utf8.data(), utf8.size());
}

std::wstring readTextField(const char* field, size_t fieldBytes)
{
    size_t length = 0;
    while (length < fieldBytes && field[length] != 0)
        ++length;
    return utf8ToWide(field, length);
}

std::wstring truncateAtZero(const std::wstring& text)
{
    const size_t zero = text.find(L'\0');
    return zero == std::wstring::npos ? text : text.substr(0, zero);
}

bool parseDecimal(const std::wstring& text, int64_t lowest, int64_t highest, int64_t& value)
{
    // The shape "%d" scanning accepts (blanks, a sign, digits, anything after), but each digit is
    // added only after checking that it keeps the value in range: out-of-range input to the
    // scanning functions is undefined, and in practice wraps ("4294967306" read as 10).
    size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        bNegative = text[i++] == L'-';
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9')
        return false;
    // Accumulated towards the sign's side, so the lowest value (one further than the highest)
    // is reachable without overflow.
    int64_t result = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    {
        const int64_t digit = text[i] - L'0';
        if (bNegative ? result < (lowest + digit) / 10 : result > (highest - digit) / 10)
            return false;
        result = result * 10 + (bNegative ? -digit : digit);
    }
    value = result;
    return true;
}

bool parseHexadecimal(const std::wstring& text, uint64_t highest, uint64_t& value)
{
    // The shape "%x" scanning accepts (blanks, an optional "0x", hex digits, anything after),
    // with each digit checked against the range before it is added.
    size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    auto digitAt = [&text](size_t at) -> int
    {
        if (at >= text.size())
            return -1;
        const wchar_t c = text[at];
        if (c >= L'0' && c <= L'9')
            return c - L'0';
        if (c >= L'a' && c <= L'f')
            return c - L'a' + 10;
        if (c >= L'A' && c <= L'F')
            return c - L'A' + 10;
        return -1;
    };
    if (digitAt(i) == 0 && i + 1 < text.size() && (text[i + 1] == L'x' || text[i + 1] == L'X') &&
        digitAt(i + 2) >= 0)
        i += 2;
    if (digitAt(i) < 0)
        return false;
    uint64_t result = 0;
    for (int digit = digitAt(i); digit >= 0; digit = digitAt(++i))
    {
        if (result > (highest - static_cast<uint64_t>(digit)) / 16)
            return false;
        result = result * 16 + static_cast<uint64_t>(digit);
    }
    value = result;
    return true;
}

int32_t parseInt(const std::wstring& text)
{
    int64_t value = 0;
    if (!parseDecimal(text, INT32_MIN, INT32_MAX, value))
        return 0;
    return static_cast<int32_t>(value);
}

double parseDouble(const std::wstring& text)
{
    double value = 0.0;
    if (std::swscanf(text.c_str(), L"%lf", &value) != 1)
        return 0.0;
    return value;
}

int64_t parseInt64(const std::wstring& text)
{
    int64_t value = 0;
    if (!parseDecimal(text, INT64_MIN, INT64_MAX, value))
        return 0;
    return value;
}

std::wstring utf8ToWide(const std::string& text)
{
    return utf8ToWide(text.data(), text.size());
}

namespace
{
// The UTF-8 decoder of utf8ToWide and pathToWide: a byte that does not begin a well-formed
// sequence becomes U+FFFD, or with keepBytes U+DC00 + the byte (always 0x80 or above).
std::wstring decodeUtf8(const char* text, size_t length, bool keepBytes)
{
    const wchar_t REPLACEMENT = 0xFFFD;
    std::wstring out;
    out.reserve(length);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length)
    {
        const unsigned char lead = bytes[i];
        if (lead < 0x80)
        {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        // Sequence length and the range its code point must fall in to be well formed
        // (shortest form, no surrogates, at most U+10FFFF).
        size_t count;
        uint32_t codePoint;
        uint32_t minimum;
        if ((lead & 0xE0) == 0xC0)
        {
            count = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            count = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            count = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        }
        else
        {
            // stray continuation byte or impossible lead byte
            out += keepBytes ? static_cast<wchar_t>(0xDC00 | lead) : REPLACEMENT;
            ++i;
            continue;
        }
        bool wellFormed = i + count <= length;
        for (size_t k = 1; wellFormed && k < count; ++k)
        {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80)
                wellFormed = false;
            else
                codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (wellFormed &&
            (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
            wellFormed = false;
        if (!wellFormed)
        {
            // Only the lead byte is consumed; what follows is decoded on its own.
            out += keepBytes ? static_cast<wchar_t>(0xDC00 | lead) : REPLACEMENT;
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(codePoint);
        i += count;
    }
    return out;
}
} // namespace

std::wstring utf8ToWide(const char* text, size_t length)
{
    return decodeUtf8(text, length, false);
}

std::wstring pathToWide(const std::string& path)
{
    return decodeUtf8(path.data(), path.size(), true);
}

std::string wideToPath(const std::wstring& path)
{
    std::string out;
    out.reserve(path.size());
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i)
    {
        const uint32_t c = i < path.size() ? static_cast<uint32_t>(path[i]) : 0;
        if (i < path.size() && (c < 0xDC80 || c > 0xDCFF))
            continue;
        out += wideToUtf8(path.substr(start, i - start));
        if (i < path.size())
            out += static_cast<char>(c & 0xFF);
        start = i + 1;
    }
    return out;
}

std::string wideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t character : text)
    {
        uint32_t c = static_cast<uint32_t>(character);
        if (c > 0x10FFFF)
            c = 0xFFFD;
        if (c <= 0x7F)
        {
            out += static_cast<char>(c);
        }
        else if (c <= 0x7FF)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c <= 0xFFFF)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

uint32_t lerpColor(uint32_t a, uint32_t b, float t)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const float from = static_cast<float>((a >> shift) & 0xFF);
        const float to = static_cast<float>((b >> shift) & 0xFF);
        const float blended = from + t * (to - from);
        // Clamped so that a factor outside 0..1 cannot overflow into the neighbouring byte.
        const int value = blended <= 0.0f ? 0 : blended >= 255.0f ? 255 : static_cast<int>(blended);
        result |= static_cast<uint32_t>(value) << shift;
    }
    return result;
}
