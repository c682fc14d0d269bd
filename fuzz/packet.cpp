// Fuzz target: the object wire forms read from arbitrary bytes. A property value stream of every
// kind, a masked counter, strings and bits are read from the input; a read must never go past the
// bytes, and whatever was read must come out the same when written and read once more (the wire
// forms are canonical after one pass).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MaskedInt.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyDWORD.h"
#include "PropertyDouble.h"
#include "PropertyFloat.h"
#include "PropertyInt.h"
#include "PropertyUColor.h"

namespace
{
struct Fields
{
    int32_t signedInt = 0;
    int32_t unsignedInt = 0;
    float rawFloat = 0.0f;
    float halfFloat = 0.0f;
    double wideDouble = 0.0;
    double halfDouble = 0.0;
    uint32_t word = 0;
    uint8_t colour[4] = { 0, 0, 0, 0 };
    MaskedInt counter{ 0 };
    std::wstring text;
    bool bits[11] = {};
};

// Reads or writes every field through one packet, in one fixed order.
void serialize(Packet& packet, Fields& f)
{
    PropertyContainer values(L"", 0);
    values.appendChild(new PropertyInt(L"", 0, &f.signedInt));
    values.appendChild(new PropertyInt(L"", Property::UNSIGNED_WIRE, &f.unsignedInt));
    values.appendChild(new PropertyFloat(L"", 0, &f.rawFloat));
    values.appendChild(new PropertyFloat(L"", Property::LOW_PRECISION, &f.halfFloat));
    values.appendChild(new PropertyDouble(L"", 0, &f.wideDouble));
    values.appendChild(new PropertyDouble(L"", Property::LOW_PRECISION, &f.halfDouble));
    values.appendChild(new PropertyDWORD(L"", 0, &f.word));
    values.appendChild(new PropertyUColor(L"", 0, f.colour));
    values.netSerializeValue(packet);
    f.counter.netSerialize(packet);
    for (bool& bit : f.bits)
        packet.doBool(bit);
    packet.doWideString(f.text);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Packet input(data, size);
    Fields read;
    serialize(input, read);
    if (input.cursor > size)
        abort();

    Packet first;
    serialize(first, read);
    Fields again;
    first.startReading();
    serialize(first, again);
    if (first.bOverflow || first.bytesLeft() != 0)
        abort();
    Packet second;
    serialize(second, again);
    if (second.buffer != first.buffer)
        abort();
    return 0;
}
