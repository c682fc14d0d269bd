/*
 * Converts stored seconds to and from calendar fields through the C library: mktime and
 * localtime_r for the local-time fields, and gmtime_r with wcsftime, via formatUtc, for all three
 * UTC text forms.
 */
#include "DateTime.h"

#include <ctime>
#include <cwchar>

namespace
{

// Formats seconds as UTC with wcsftime; empty when the time has no calendar form.
std::wstring formatUtc(int64_t seconds, const wchar_t* format)
{
    const time_t value = static_cast<time_t>(seconds);
    struct tm fields;
    // gmtime_r fails for seconds whose year does not fit in tm, which gives the empty text.
    if (!gmtime_r(&value, &fields))
        return std::wstring();
    wchar_t text[256];
    // wcsftime returns 0 when the result would not fit 256 characters, which also gives the empty
    // text.
    const size_t length = std::wcsftime(text, 256, format, &fields);
    return std::wstring(text, length);
}

} // namespace

DateTime DateTime::now()
{
    return DateTime(static_cast<int64_t>(std::time(nullptr)));
}

int64_t DateTime::fromFields(int year, int month, int day, int hour, int minute, int second, int isDst)
{
    struct tm fields = {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = isDst;
    // mktime normalises out-of-range fields, so month 13 of 2020 becomes January 2021; when the
    // result cannot be represented it returns -1, and that -1 is stored as well.
    const time_t value = std::mktime(&fields);
    seconds = static_cast<int64_t>(value);
    return seconds;
}

int DateTime::toFields(int* year, int* month, int* day, int* hour, int* minute, int* second, int* isDst) const
{
    const time_t value = static_cast<time_t>(seconds);
    struct tm fields = {};
    // On failure this returns 0 and leaves every output untouched.
    if (!localtime_r(&value, &fields))
        return 0;
    if (year)
        *year = fields.tm_year + 1900;
    if (month)
        *month = fields.tm_mon + 1;
    if (day)
        *day = fields.tm_mday;
    if (hour)
        *hour = fields.tm_hour;
    if (minute)
        *minute = fields.tm_min;
    if (second)
        *second = fields.tm_sec;
    if (isDst)
        *isDst = fields.tm_isdst;
    return fields.tm_isdst;
}

std::wstring DateTime::toString() const
{
    return formatUtc(seconds, L"%Y-%m-%d %H.%M.%S");
}

std::wstring DateTime::toDateString() const
{
    return formatUtc(seconds, L"%Y-%m-%d");
}

std::wstring DateTime::toTimeString() const
{
    return formatUtc(seconds, L"%H.%M.%S");
}
