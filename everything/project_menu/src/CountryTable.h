#ifndef COUNTRYTABLE_H
#define COUNTRYTABLE_H

#include <cstdint>
#include <vector>

// One row of the country table: the ISO 3166 alpha-2 code ("--" for none) and a point of the
// country on the globe, degrees, north and east positive.
struct CountryRow
{
    const wchar_t* code;
    float latitude;
    float longitude;
};

// The 241 countries a player can name, in the table's fixed order (row 0: none). A row's name is
// the language text COUNTRYNONE + row. The selector does not show table order: it shows the
// country order, row 0 first and then rows 1 to 240 by code, and the settings keep a position
// in that order, never a row.
class CountryTable
{
public:
    static const int32_t COUNT = 241;

    // Row 0..240; anything else gives row 0.
    static const CountryRow& row(int32_t index);
    // The language text id of a row's name.
    static int32_t nameTextId(int32_t index);
    // The country order: position -> row (position 0 holds row 0, the rest sorted by code).
    static std::vector<int32_t> buildOrder();
    // The row shown at a position of the country order; a position outside 0..240 gives row 0.
    static int32_t rowAtPosition(int32_t position);

private:
    static const CountryRow ROWS[COUNT];
};

#endif
