#ifndef DATETIME_H
#define DATETIME_H

#include <cstdint>
#include <string>

// A point in calendar time: seconds since 1970-01-01 00:00:00 UTC. Field conversions are in
// local time, the text forms in UTC. Wall-clock time: never use it for game logic.
class DateTime
{
public:
    DateTime() : seconds(0) {}
    explicit DateTime(int64_t value) : seconds(value) {}

    static DateTime now();
    void setSeconds(int64_t value) { seconds = value; }
    int64_t getSeconds() const { return seconds; }

    // Local-time fields (month 1..12, isDst as tm_isdst: negative lets the system decide).
    // Stores and returns the seconds, or -1 when the fields cannot be represented.
    int64_t fromFields(int year, int month, int day, int hour, int minute, int second, int isDst);
    // Local-time fields into the outputs that are not null; returns the daylight-saving flag.
    int toFields(int* year, int* month, int* day, int* hour, int* minute, int* second, int* isDst) const;

    std::wstring toString() const;     // "%Y-%m-%d %H.%M.%S", UTC
    std::wstring toDateString() const; // "%Y-%m-%d", UTC
    std::wstring toTimeString() const; // "%H.%M.%S", UTC

    int64_t seconds;
};

#endif
