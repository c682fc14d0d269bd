/*
 * Checks that DateTime's text forms show UTC while its field conversions follow the local zone,
 * running each test under a zone shifted from UTC so the two cannot agree by chance, and that
 * now() reads the system calendar clock.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "DateTime.h"
#include "TempFolder.h"

namespace
{

// A local time zone five hours behind UTC for the length of a test.
class ShiftedTimeZone
{
public:
    // tzset makes the C library reread TZ, so local-time conversions see the shifted zone from
    // here on.
    ShiftedTimeZone() : zone("TZ", "VKT+5") { tzset(); }
    ~ShiftedTimeZone() { tzset(); }

private:
    EnvironmentScope zone;
};

} // namespace

TEST(DateTime, TextFormsAreUtcWhateverTheLocalZone)
{
    ShiftedTimeZone zone;
    const DateTime epoch(0);
    EXPECT_EQ(epoch.toString(), L"1970-01-01 00.00.00");
    EXPECT_EQ(epoch.toDateString(), L"1970-01-01");
    EXPECT_EQ(epoch.toTimeString(), L"00.00.00");

    DateTime later;
    later.setSeconds(1234567890);
    EXPECT_EQ(later.toString(), L"2009-02-13 23.31.30");
}

TEST(DateTime, FieldsAreLocalTime)
{
    ShiftedTimeZone zone;
    DateTime time;
    // 1970-01-01 00:00:00 local is 05:00:00 UTC.
    EXPECT_EQ(time.fromFields(1970, 1, 1, 0, 0, 0, 0), 5 * 3600);
    // fromFields also stores its result in the object, not only returning it.
    EXPECT_EQ(time.getSeconds(), 5 * 3600);
    EXPECT_EQ(time.toString(), L"1970-01-01 05.00.00");

    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    time.setSeconds(1234567890);
    // Local fields are UTC minus five hours: 23:31:30 UTC on 2009-02-13 reads 18:31:30 on the same
    // day.
    EXPECT_EQ(time.toFields(&year, &month, &day, &hour, &minute, &second, nullptr), 0);
    EXPECT_EQ(year, 2009);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 13);
    EXPECT_EQ(hour, 18);
    EXPECT_EQ(minute, 31);
    EXPECT_EQ(second, 30);

    DateTime again;
    // Feeding the local fields back reproduces the original seconds.
    EXPECT_EQ(again.fromFields(year, month, day, hour, minute, second, -1), 1234567890);
}

TEST(DateTime, NowIsTheSystemCalendarTime)
{
    // Reading the clock before and after brackets now(), so the check needs no fixed value and
    // holds even if a second ticks over between the calls.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = DateTime::now().getSeconds();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
