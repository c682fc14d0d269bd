// Fuzz target: every read operation of the packet on arbitrary bytes, as a datagram or a
// recording from outside would reach them.
//
// Phase 1 reads one fixed sequence of every value kind (the property kinds, a masked counter,
// bits, the header, floats, colours, vectors, an address, strings, object, resource and class
// references) from the input. A read must stay within the bytes; when the input was not bad,
// writing the values back and reading them again must give the same values and the same bytes
// (the wire forms are canonical after one pass).
//
// Phase 2 is a small interpreter: each byte read picks the next operation (any read, extract,
// concat, serializeInto, getCRC), so the operations meet each other's leftovers in any order.
// Raw pointers (flag 2) never come from outside, so that flag is never set here.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClassInfo.h"
#include "Ixo.h"
#include "IxoNetwork.h"
#include "MaskedInt.h"
#include "NetAddress.h"
#include "NetRole.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyDWORD.h"
#include "PropertyDouble.h"
#include "PropertyFloat.h"
#include "PropertyInt.h"
#include "PropertyUColor.h"
#include "ResourceManager.h"
#include "Vector3.h"

namespace
{
// An engine with a network role that knows three objects and a resource manager that knows one
// resource, so that references can resolve.
struct World
{
    World()
    {
        engine = new Ixo(Ixo::WithoutParts());
        engine->resourceManager = new ResourceManager();
        engine->network = new IxoNetwork();
        role = new NetRole(L"BrenqWelkodemo", 3.06, L"", 0, 0.1, true);
        for (IxoBase& object : objects)
            role->registerObject(&object);
        engine->network->currentRole = role;
        engine->resourceManager->addResource(L"hud:0", &resource);
    }

    Ixo* engine;
    NetRole* role;
    IxoBase objects[3];
    IxoBase resource;
};

World& world()
{
    static World* instance = new World();
    return *instance;
}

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
    bool bits[11] = {};
    uint8_t flagByte = 0;
    int32_t headerValue = -1;
    bool headerBit = false;
    float half = 0.0f;
    double single = 0.0;
    Vector3 v3, vxy, h3, hxy;
    float pairA = 0.0f, pairB = 0.0f;
    NetAddress address;
    std::wstring text;
    std::wstring name;
    IxoBase* object = nullptr;
    IxoBase* resource = nullptr;
    ClassInfo* cls = Packet::staticClass();

    bool operator==(const Fields& o) const
    {
        for (int i = 0; i < 11; ++i)
            if (bits[i] != o.bits[i])
                return false;
        return signedInt == o.signedInt && unsignedInt == o.unsignedInt && sameBits(rawFloat, o.rawFloat) &&
               halfFloat == o.halfFloat && sameBits(wideDouble, o.wideDouble) && halfDouble == o.halfDouble &&
               word == o.word && colour[0] == o.colour[0] && colour[1] == o.colour[1] && colour[2] == o.colour[2] &&
               colour[3] == o.colour[3] && counter.peek() == o.counter.peek() && flagByte == o.flagByte &&
               headerValue == o.headerValue && headerBit == o.headerBit && half == o.half &&
               sameBits(single, o.single) && sameBits(v3.x, o.v3.x) && sameBits(v3.y, o.v3.y) &&
               sameBits(v3.z, o.v3.z) && sameBits(vxy.x, o.vxy.x) && sameBits(vxy.y, o.vxy.y) && vxy.z == o.vxy.z &&
               h3 == o.h3 && hxy == o.hxy && pairA == o.pairA && pairB == o.pairB && address == o.address &&
               text == o.text && name == o.name && object == o.object && resource == o.resource && cls == o.cls;
    }

    // Raw floats may be NaN, which never equals itself.
    template <typename T>
    static bool sameBits(T a, T b)
    {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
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
    packet.doBits(f.flagByte, 5);
    packet.doBit(f.flagByte, 7);
    packet.headerValue = f.headerValue;
    packet.headerBit = f.headerBit;
    packet.doHeader();
    f.headerValue = packet.headerValue;
    f.headerBit = packet.headerBit;
    packet.doFloat16(f.half);
    packet.doDoubleAsFloat(f.single);
    packet.doVector3(f.v3);
    packet.doVectorXY(f.vxy);
    packet.doVector3Float16(f.h3);
    packet.doVectorXYFloat16(f.hxy);
    packet.doFloat16Pair(f.pairA, f.pairB);
    packet.doNetAddress(f.address);
    packet.doUString(f.text);
    packet.doUString(f.name, 32);
    packet.doPointer2(f.object);
    packet.doPointer(f.object);
    packet.doResourcePointer2(f.resource);
    packet.doClassID(f.cls);
}

std::unique_ptr<Packet> readingPacket(const uint8_t* data, size_t size, uint32_t flags)
{
    std::unique_ptr<Packet> packet(new Packet(flags, static_cast<int32_t>(size)));
    packet->doBytes(const_cast<uint8_t*>(data), static_cast<int32_t>(size));
    packet->rewindToRead();
    return packet;
}

void checkWithin(const Packet& packet)
{
    if (packet.cursor < 0 || packet.cursor > packet.size || packet.size > packet.capacity)
        abort();
}

void roundTrip(const uint8_t* data, size_t size, uint32_t flags)
{
    auto input = readingPacket(data, size, flags);
    Fields read;
    serialize(*input, read);
    checkWithin(*input);
    if (input->bBad)
        return;

    // Words no writer makes (16-bit floats below the clamp) read as values that write another
    // word, so the comparison starts after one pass.
    Packet first(flags);
    serialize(first, read);
    Fields again;
    first.rewindToRead();
    serialize(first, again);
    if (first.bBad || first.bytesLeft() != 0)
        abort();
    Packet second(flags);
    serialize(second, again);
    if (second.getUsedBytes() != first.getUsedBytes() ||
        std::memcmp(second.getData(), first.getData(), static_cast<size_t>(first.getUsedBytes())) != 0)
        abort();
    Fields third;
    second.rewindToRead();
    serialize(second, third);
    if (second.bBad || !(third == again))
        abort();
}

void interpret(const uint8_t* data, size_t size, uint32_t flags)
{
    auto packet = readingPacket(data, size, flags);
    std::vector<std::unique_ptr<Packet>> made;
    for (int step = 0; step < 256 && packet->bytesLeft() > 0; ++step)
    {
        uint8_t op = 0;
        packet->doBytes(&op, 1);
        int32_t i = 0;
        float f = 0, g = 0;
        double d = 0;
        bool b = false;
        uint8_t bytes[16];
        Vector3 v;
        NetAddress a;
        std::wstring s;
        IxoBase* o = nullptr;
        ClassInfo* c = nullptr;
        switch (op % 26)
        {
        case 0: packet->doBytes(bytes, op % 17); break;
        case 1: packet->doUInt(i); break;
        case 2: packet->doInt(i); break;
        case 3: packet->doBool(b); break;
        case 4: packet->doBit(bytes[0], op % 8); break;
        case 5: packet->doBits(bytes[0], op % 9); break;
        case 6: packet->doHeader(); break;
        case 7: packet->doFloat16(f); break;
        case 8: packet->doDoubleAsFloat(d); break;
        case 9: packet->doDoubleAsFloat16(d); break;
        case 10: packet->doColor(bytes); break;
        case 11: packet->doVector3(v); break;
        case 12: packet->doVectorXY(v); break;
        case 13: packet->doVector3Float16(v); break;
        case 14: packet->doVectorXYFloat16(v); break;
        case 15: packet->doFloat16Pair(f, g); break;
        case 16: packet->doNetAddress(a); break;
        case 17: packet->doUString(s); break;
        case 18: packet->doUString(s, op % 40); break;
        case 19: packet->doPointer2(o); break;
        case 20: packet->doPointer(o); break;
        case 21: packet->doResourcePointer2(o); break;
        case 22: packet->doClassID(c); break;
        case 23:
            packet->doUInt(i);
            made.emplace_back(packet->extract(i & 0x3FF));
            checkWithin(*made.back());
            break;
        case 24:
        {
            packet->doUInt(i);
            const int32_t n = (i >> 10) & 0x3FF;
            made.emplace_back(packet->concat(packet.get(), i & 0x3FF, n));
            if (!made.back()->bBad && made.back()->cursor != made.back()->capacity)
                abort();
            // The joined packet read from its start, as a connection reads a datagram.
            made.back()->rewind();
            made.back()->bWriting = false;
            made.back()->doUString(s);
            checkWithin(*made.back());
            break;
        }
        default:
        {
            packet->doUInt(i);
            Packet target(flags, i & 0xFF);
            if (!made.empty())
                made.back()->serializeInto(&target);
            packet->getCRC(i & 0xFF, (i >> 8) & 0xFF);
            packet->getCRC(0, -1);
            break;
        }
        }
        checkWithin(*packet);
        if (packet->bBad)
        {
            // A bad packet yields nothing more.
            int32_t after = 1;
            packet->doUInt(after);
            if (after != 0)
                abort();
            break;
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    world();
    if (size > size_t(Packet::DEFAULT_CAPACITY))
        return 0;
    roundTrip(data, size, Packet::FLAG_NETWORK);
    roundTrip(data, size, Packet::FLAG_NETWORK | Packet::FLAG_VERIFIED);
    interpret(data, size, size > 0 && (data[0] & 1) ? Packet::FLAG_NETWORK | Packet::FLAG_VERIFIED : Packet::FLAG_NETWORK);
    return 0;
}
