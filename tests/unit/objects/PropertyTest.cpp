// Properties: text forms, parsing, value streams, the object form and the pointer kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "ObjectFixture.h"
#include "IxoBase.h"
#include "Packet.h"
#include "PacketBytes.h"
#include "PropertyContainer.h"
#include "PropertyDWORD.h"
#include "PropertyDouble.h"
#include "PropertyFloat.h"
#include "PropertyInt.h"
#include "PropertyPointer.h"
#include "PropertyUColor.h"

TEST(PropertyText, NumbersAsText)
{
    int32_t i = -5;
    PropertyInt pi(L"i", 0, &i);
    EXPECT_EQ(pi.valueToString(), L"-5");
    EXPECT_EQ(pi.toString(), L"i:-5");
    // Parsing skips leading blanks and stops at the first non-digit, so 42 is read and the rest
    // ignored; text without a leading number leaves the field unchanged.
    pi.valueFromString(L"  42xyz");
    EXPECT_EQ(i, 42);
    pi.valueFromString(L"abc"); // nothing read: unchanged
    EXPECT_EQ(i, 42);

    float f = 0.1f;
    PropertyFloat pf(L"f", 0, &f);
    // 0.1f prints as its nine-significant-digit form, while 0.5 prints without trailing zeros.
    EXPECT_EQ(pf.valueToString(), L"0.100000001");
    f = 0.5f;
    EXPECT_EQ(pf.valueToString(), L"0.5");
    pf.valueFromString(L"2.25");
    EXPECT_EQ(f, 2.25f);

    double d = 2.0;
    PropertyDouble pd(L"d", 0, &d);
    // A whole double keeps one decimal place, as in 2.0; other values print without trailing
    // zeros.
    EXPECT_EQ(pd.valueToString(), L"2.0");
    d = -0.25;
    EXPECT_EQ(pd.valueToString(), L"-0.25");
    d = 1.5;
    EXPECT_EQ(pd.toString(), L"d:1.5");
    pd.valueFromString(L"-3.125");
    EXPECT_EQ(d, -3.125);
    EXPECT_EQ(Property::formatDecimal(1.0 / 0.0), L"inf");

    uint32_t w = 0xBEEF;
    PropertyDWORD pw(L"w", 0, &w);
    // DWORDs print as eight lowercase hex digits, and parsing accepts hex in either case.
    EXPECT_EQ(pw.valueToString(), L"0000beef");
    pw.valueFromString(L"DEADBEEF");
    EXPECT_EQ(w, 0xDEADBEEFu);
}

TEST(PropertyText, ColourAsText)
{
    uint8_t rgba[4] = {0x11, 0x22, 0x33, 0x44};
    PropertyUColor pc(L"c", 0, rgba);
    // The text form puts alpha first, then red, green and blue, although the bytes are stored as
    // red, green, blue, alpha.
    EXPECT_EQ(pc.valueToString(), L"44112233");
    // Parsing reads the text as a hex number in that alpha-red-green-blue order, so six digits
    // leave alpha 0 and "ff" sets only blue.
    pc.valueFromString(L"aabbcc"); // six digits: alpha 0
    EXPECT_EQ(rgba[0], 0xAA);
    EXPECT_EQ(rgba[1], 0xBB);
    EXPECT_EQ(rgba[2], 0xCC);
    EXPECT_EQ(rgba[3], 0x00);
    pc.valueFromString(L"ff");
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_EQ(rgba[2], 0xFF);
    EXPECT_EQ(rgba[3], 0);
}

TEST(PropertyText, ContainerText)
{
    PropertyContainer empty(L"group", 0);
    // An empty container describes its value as (empty) and prints nothing inside its parentheses.
    EXPECT_EQ(empty.valueToString(), L"(empty)");
    EXPECT_EQ(empty.toString(), L"group()");
    int32_t a = 1, b = 2;
    PropertyContainer group(L"g", 0);
    group.appendChild(new PropertyInt(L"a", 0, &a));
    // A child marked dead stays in the list but is left out of the text.
    group.appendChild(new PropertyInt(L"dead", 0, &a))->bDead = true;
    group.appendChild(new PropertyInt(L"b", 0, &b));
    // A container with children shortens its value text to three dots.
    EXPECT_EQ(group.valueToString(), L"...");
    EXPECT_EQ(group.toString(), L"g(a:1,b:2)");
}

TEST(PropertyTree, FindMarkedAndRemoveFlagged)
{
    int32_t v = 0;
    PropertyContainer root(L"root", Property::MARKED);
    PropertyContainer* first = new PropertyContainer(L"first", 0);
    Property* deep = new PropertyInt(L"deep", Property::MARKED, &v);
    first->appendChild(deep);
    Property* second = new PropertyInt(L"second", Property::MARKED, &v);
    root.appendChild(first);
    root.appendChild(second);
    // Children from last to first, each subtree before its own root.
    EXPECT_EQ(root.findMarked(), second);
    // removeChild only unlinks the property, which is why the test deletes it afterwards.
    root.removeChild(second);
    EXPECT_EQ(root.findMarked(), deep);
    delete second;
    first->removeChild(deep);
    delete deep;
    EXPECT_EQ(root.findMarked(), &root);

    PropertyContainer tree(L"t", 0);
    PropertyContainer* keep = new PropertyContainer(L"keep", 0);
    tree.appendChild(new PropertyInt(L"x", 0x400, &v));
    tree.appendChild(keep);
    keep->appendChild(new PropertyInt(L"y", 0x200, &v));
    keep->appendChild(new PropertyInt(L"z", 0, &v));
    Property* skipped = new PropertyInt(L"s", 0x600, &v);
    skipped->bSkip = true;
    tree.appendChild(skipped);
    // x and y go because their flags share bits with the mask 0x600, and the removal reaches into
    // the nested keep container; z and keep, with flags 0, stay.
    tree.removeFlagged(0x600);
    EXPECT_EQ(tree.toString(), L"t(keep(z:0))");
}

TEST(PropertyWire, ValueStreamFiltersByFlags)
{
    int32_t a = 7, b = -5, c = 9, d = 11;
    PropertyContainer group(L"", 0);
    group.appendChild(new PropertyInt(L"a", Property::NOT_NETWORK, &a));
    group.appendChild(new PropertyInt(L"b", 0, &b));
    group.appendChild(new PropertyInt(L"c", Property::SKIP_ON_WRITE, &c));
    group.appendChild(new PropertyInt(L"d", Property::SKIP_ON_READ, &d));
    Packet packet(0);
    // On writing, NOT_NETWORK drops a and SKIP_ON_WRITE drops c, even under a packet with no
    // flags.
    group.netSerializeValue(packet);
    // Only b and d are written: -5 = 0x45, 11 = 0x0B.
    EXPECT_EQ(packettest::bytesOf(packet), (std::vector<uint8_t>{0x45, 0x0B}));

    // Reading: b and c take part.
    a = b = c = d = 0;
    packet.rewindToRead();
    // On reading, a stays excluded and SKIP_ON_READ drops d, so b and c take the two values in
    // order and c receives the 11 that d wrote.
    group.netSerializeValue(packet);
    EXPECT_EQ(b, -5);
    EXPECT_EQ(c, 11);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 0);
}

TEST(PropertyWire, KindsOnTheWire)
{
    int32_t i = -5;
    PropertyInt unsignedInt(L"", Property::UNSIGNED_WIRE, &i);
    Packet packet(0);
    // UNSIGNED_WIRE sends the int's bit pattern in the unsigned form, so -5 becomes 0xFFFFFFFB in
    // five bytes and reads back as -5.
    unsignedInt.netSerializeValue(packet);
    EXPECT_EQ(packettest::bytesOf(packet), (std::vector<uint8_t>{0xFB, 0xFF, 0xFF, 0xFF, 0x0F}));
    i = 0;
    packet.rewindToRead();
    unsignedInt.netSerializeValue(packet);
    EXPECT_EQ(i, -5);

    double d = 0.1;
    PropertyDouble full(L"", 0, &d);
    PropertyDouble low(L"", Property::LOW_PRECISION, &d);
    Packet doubles(0);
    // A plain double travels as a 32-bit float, and writing also stores that rounded value back
    // into the field.
    full.netSerializeValue(doubles);
    EXPECT_EQ(d, static_cast<double>(0.1f)); // the writer keeps the rounded value
    d = 0.5;
    low.netSerializeValue(doubles);
    // Four bytes for the full double plus two for the LOW_PRECISION one make six.
    EXPECT_EQ(packettest::bytesOf(doubles).size(), 6u);
    d = 0.0;
    doubles.rewindToRead();
    full.netSerializeValue(doubles);
    EXPECT_EQ(d, static_cast<double>(0.1f));
    low.netSerializeValue(doubles);
    EXPECT_EQ(d, 0.5);

    uint8_t rgba[4] = {1, 2, 3, 4};
    PropertyUColor colour(L"", 0, rgba);
    Packet colours(0);
    colour.netSerializeValue(colours);
    // On the wire a colour goes as blue, green, red, alpha.
    EXPECT_EQ(packettest::bytesOf(colours), (std::vector<uint8_t>{3, 2, 1, 4}));
}

TEST_F(ObjectTest, PointerPropertyText)
{
    IxoBase* field = nullptr;
    PropertyPointer p(L"p", 0, &field, IxoBase::staticClass());
    EXPECT_EQ(p.valueToString(), L"NULL");
    EXPECT_EQ(p.toString(), L"p:NULL");

    IxoBase resource;
    engine->resourceManager->addResource(L"sound:boom", &resource);
    // Text naming a resource held by the resource manager resolves to that object, and the
    // property then prints the name.
    p.valueFromString(L"sound:boom");
    EXPECT_EQ(field, &resource);
    EXPECT_EQ(p.valueToString(), L"sound:boom");
    resource.objectUID = 7;
    // Once the object has a UID, toString shows the class name followed by it.
    EXPECT_EQ(p.toString(), L"p:IxoBase7");
    resource.objectUID = -1;

    // Hex text is accepted only when it is the address of a live registry object; otherwise, and
    // for the word NULL, the field keeps its value, while 0 clears it.
    p.valueFromString(L"ff00"); // no live object there
    EXPECT_EQ(field, &resource);
    p.valueFromString(L"NULL"); // does not parse back
    EXPECT_EQ(field, &resource);
    p.valueFromString(L"0");
    EXPECT_EQ(field, nullptr);

    // A live object of the registry is found by its address text.
    IxoBase live;
    wchar_t text[32];
    swprintf(text, 32, L"%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&live)));
    // The address parses without padding, and printing a non-resource object gives at least eight
    // hex digits.
    p.valueFromString(text);
    EXPECT_EQ(field, &live);
    swprintf(text, 32, L"%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&live)));
    EXPECT_EQ(p.valueToString(), text);
}

TEST_F(ObjectTest, PointerPropertyOnTheWire)
{
    // Every value stored or sent goes through setPointer.
    class Watched : public PropertyPointer
    {
    public:
        Watched(int flags, IxoBase** field) : PropertyPointer(L"", flags, field, IxoBase::staticClass()) {}
        // Counting the calls shows whether both writing and reading pass through setPointer.
        void setPointer(IxoBase* object) override
        {
            ++stores;
            PropertyPointer::setPointer(object);
        }
        int stores = 0;
    };

    IxoBase resource;
    engine->resourceManager->addResource(L"font:small", &resource);
    IxoBase* field = &resource;
    Watched byName(Property::BY_RESOURCE_NAME, &field);
    Packet names(0);
    // BY_RESOURCE_NAME sends the resource's name and resolves it again on reading; both directions
    // call setPointer, hence two stores.
    byName.netSerializeValue(names);
    field = nullptr;
    names.rewindToRead();
    byName.netSerializeValue(names);
    EXPECT_EQ(field, &resource);
    EXPECT_EQ(byName.stores, 2);

    // Null travels as the empty name.
    Packet none(0);
    field = nullptr;
    byName.netSerializeValue(none);
    // The empty name is a single zero length byte.
    EXPECT_EQ(packettest::bytesOf(none), (std::vector<uint8_t>{0x00}));

    // Local packets carry the address itself.
    IxoBase local;
    field = &local;
    Watched raw(Property::RAW_POINTER, &field);
    Packet inProcess(Packet::FLAG_LOCAL);
    // RAW_POINTER under a local packet writes exactly the pointer's bytes.
    raw.netSerializeValue(inProcess);
    EXPECT_EQ(packettest::bytesOf(inProcess).size(), sizeof(IxoBase*));
    field = nullptr;
    inProcess.rewindToRead();
    raw.netSerializeValue(inProcess);
    EXPECT_EQ(field, &local);
}

TEST(PropertyWire, ObjectFormFollowsThePacketKind)
{
    // A property's object form is its children's object forms, unless its flags exclude the
    // packet's kind; its own value (and a value property child's) never travels this way.
    int32_t value = 1;
    PropertyContainer values(L"", 0);
    values.appendChild(new PropertyInt(L"", 0, &value));
    Packet nothing(Packet::FLAG_NETWORK);
    // A value property child adds nothing to the object form, so the packet stays empty.
    values.netSerialize(nothing);
    EXPECT_TRUE(packettest::bytesOf(nothing).empty());

    PropertyContainer networkOnly(L"", Property::NOT_LOCAL);
    networkOnly.appendChild(new IxoBase());
    PropertyContainer localOnly(L"", Property::NOT_NETWORK);
    localOnly.appendChild(new IxoBase());

    Packet network(Packet::FLAG_NETWORK);
    // NOT_NETWORK keeps the local-only container out of a network packet, while the network-only
    // one writes its child's form.
    localOnly.netSerialize(network);
    EXPECT_TRUE(packettest::bytesOf(network).empty());
    networkOnly.netSerialize(network);
    EXPECT_FALSE(packettest::bytesOf(network).empty());

    Packet local(Packet::FLAG_LOCAL);
    // Likewise NOT_LOCAL keeps the network-only container out of a local packet, and the
    // local-only one writes.
    networkOnly.netSerialize(local);
    EXPECT_TRUE(packettest::bytesOf(local).empty());
    localOnly.netSerialize(local);
    EXPECT_FALSE(packettest::bytesOf(local).empty());
}
