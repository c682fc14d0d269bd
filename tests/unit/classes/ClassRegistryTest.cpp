/*
 * Tests for the runtime class registry. Each ClassInfo record registers itself with the manager it
 * is given when it is built. Its id is the name's hash unless the name is "_" plus eight hex
 * digits. findById returns the latest record with a given id, and firstClass is the last one
 * registered. buildClassArray sorts the records by name, numbers them and flags duplicate names; a
 * second call changes nothing. The last tests check the program's own registry, filled before
 * main, against its full list of 49 classes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "IxoBase.h"
#include "Logger.h"
#include "RuntimeClassManager.h"

namespace
{

// Records built in a test register with a manager of their own, never with the program's.
struct Widget
{
    // The 42 shows that create() went through this factory.
    int value = 42;
};

void* makeWidget()
{
    return new Widget();
}

std::vector<std::wstring> namesOf(const RuntimeClassManager& manager)
{
    std::vector<std::wstring> names;
    for (const ClassInfo* record : manager.classArray)
        names.push_back(record->name);
    return names;
}

} // namespace

// Each character multiplies the hash so far by 33 and adds its code. "A" gives 65, "AB" gives 65 ×
// 33 + 66 = 2211, and the empty name gives 0.
TEST(ClassId, HashOfTheNameTimes33PlusEachCharacter)
{
    EXPECT_EQ(ClassInfo::hashName(L"A"), 65u);
    EXPECT_EQ(ClassInfo::hashName(L"AB"), 65u * 33 + 66);
    EXPECT_EQ(ClassInfo::hashName(L""), 0u);
    // Wraps modulo 2^32.
    uint32_t expected = 0;
    for (const wchar_t* c = L"PropertyContainer"; *c; ++c)
        expected = expected * 33 + static_cast<uint32_t>(*c);
    EXPECT_EQ(ClassInfo::hashName(L"PropertyContainer"), expected);
    EXPECT_EQ(ClassInfo::idForName(L"PropertyContainer"), expected);
}

// Lower-case hex after the underscore is read as the id itself. Seven or nine digits, a non-hex
// character, a bare "_" or a missing underscore all fall back to the hash.
TEST(ClassId, UnderscoreAndEightHexDigitsSpellTheId)
{
    const std::pair<const wchar_t*, uint32_t> spelled[] = {
        {L"_7b13321b", 0x7B13321Bu}, {L"_04790976", 0x04790976u}, {L"_4229753a", 0x4229753Au},
        {L"_ffffffff", 0xFFFFFFFFu}, {L"_00000000", 0u},
    };
    for (const auto& c : spelled)
        EXPECT_EQ(ClassInfo::idForName(c.first), c.second) << c.first;

    // Anything else is hashed like every other name.
    for (const wchar_t* name : {L"_7b13321", L"_7b13321b0", L"_7b13321g", L"_", L"7b13321b"})
        EXPECT_EQ(ClassInfo::idForName(name), ClassInfo::hashName(name)) << name;
}

// A record that names itself as parent is stored with no parent. Its index stays -1 until a class
// array is built. create() returns null when no factory was given.
TEST(ClassInfo, RecordKeepsNameIdParentAndFactory)
{
    RuntimeClassManager manager;
    ClassInfo root(L"Root", nullptr, nullptr, &manager);
    ClassInfo selfParent(L"SelfRoot", &selfParent, nullptr, &manager);
    ClassInfo widget(L"Widget", &root, makeWidget, &manager);
    ClassInfo special(L"_98af025c", &root, nullptr, &manager);
    ClassInfo explicitId(1234u, L"Named", &root, nullptr, &manager);

    EXPECT_EQ(root.parentClass, nullptr);
    EXPECT_EQ(selfParent.parentClass, nullptr) << "a root class may name itself as parent";
    EXPECT_EQ(widget.parentClass, &root);
    EXPECT_EQ(widget.id, ClassInfo::hashName(L"Widget"));
    EXPECT_EQ(special.id, 0x98AF025Cu);
    EXPECT_EQ(explicitId.id, 1234u);
    EXPECT_EQ(widget.index, -1);

    Widget* made = static_cast<Widget*>(widget.create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value, 42);
    delete made;
    EXPECT_EQ(root.create(), nullptr);
}

// isKindOf is true for the record itself and for any record up its parentClass chain; it is false
// for a descendant or for null.
TEST(ClassInfo, IsKindOfFollowsTheRegisteredParents)
{
    RuntimeClassManager manager;
    ClassInfo basicLink(L"BasicLink", nullptr, nullptr, &manager);
    ClassInfo ixoBase(L"IxoBase", &basicLink, nullptr, &manager);
    ClassInfo skin(L"Skin", &ixoBase, nullptr, &manager);
    ClassInfo quad(L"Quad", &skin, nullptr, &manager);
    // Derives from IxoBase in the language but registers as a root.
    ClassInfo timeKeeper(L"TimeKeeper", nullptr, nullptr, &manager);

    EXPECT_TRUE(quad.isKindOf(&ixoBase));
    EXPECT_TRUE(quad.isKindOf(&quad));
    EXPECT_TRUE(quad.isKindOf(&basicLink));
    EXPECT_FALSE(skin.isKindOf(&quad));
    EXPECT_FALSE(timeKeeper.isKindOf(&ixoBase));
    EXPECT_FALSE(quad.isKindOf(nullptr));
}

// Two records share id 5, and the later one wins; firstClass being the last record built shows the
// list runs from newest to oldest.
TEST(RuntimeClassManager, FindByIdPrefersTheMostRecentRegistration)
{
    RuntimeClassManager manager;
    EXPECT_EQ(manager.findById(5), nullptr);
    ClassInfo older(5u, L"Older", nullptr, nullptr, &manager);
    ClassInfo newer(5u, L"Newer", nullptr, nullptr, &manager);
    ClassInfo other(6u, L"Other", nullptr, nullptr, &manager);
    EXPECT_EQ(manager.firstClass, &other);
    EXPECT_EQ(manager.findById(5), &newer);
    EXPECT_EQ(manager.findById(6), &other);
    EXPECT_EQ(manager.findById(7), nullptr);
}

TEST(RuntimeClassManager, ClassArrayIsSortedByNameAndNumbered)
{
    RuntimeClassManager manager;
    ClassInfo a(L"PropertyDWORD", nullptr, nullptr, &manager);
    ClassInfo b(L"Property", nullptr, nullptr, &manager);
    ClassInfo c(L"_4229753a", nullptr, nullptr, &manager);
    ClassInfo d(L"PropertyContainer", nullptr, nullptr, &manager);
    ClassInfo e(L"BasicLink", nullptr, nullptr, &manager);
    ClassInfo f(L"Quad", nullptr, nullptr, &manager);
    ClassInfo g(L"Prop", nullptr, nullptr, &manager);

    // In character codes, "PropertyContainer" comes before "PropertyDWORD" because 'C' (67) is
    // less than 'D' (68).
    manager.buildClassArray();
    // Character codes decide: upper case before "_", a prefix before its extensions.
    EXPECT_EQ(namesOf(manager),
              (std::vector<std::wstring>{L"BasicLink", L"Prop", L"Property", L"PropertyContainer",
                                         L"PropertyDWORD", L"Quad", L"_4229753a"}));
    for (size_t i = 0; i < manager.classArray.size(); ++i)
        EXPECT_EQ(manager.classArray[i]->index, static_cast<int>(i));
    EXPECT_FALSE(manager.bBadClasses);

    // A second build changes nothing, even with a record registered in between.
    const std::vector<ClassInfo*> before = manager.classArray;
    ClassInfo late(L"Aardvark", nullptr, nullptr, &manager);
    manager.buildClassArray();
    EXPECT_EQ(manager.classArray, before);
    // The record registered after the first build gets no index and is not added to the array.
    EXPECT_EQ(late.index, -1);
}

// Duplicates are found wherever they first stand, including next to each other or at the end. The
// array still holds every record, duplicates included. An empty manager builds an empty array with
// no flag.
TEST(RuntimeClassManager, DuplicateNamesAreReported)
{
    // Wherever the two equal names stand in the registration order.
    const std::vector<std::vector<const wchar_t*>> orders = {
        {L"Dup", L"Dup"},
        {L"Dup", L"A", L"Dup", L"Z"},
        {L"Z", L"Dup", L"M", L"A", L"Dup"},
        {L"A", L"B", L"C", L"Z", L"Z"},
    };
    for (const auto& names : orders)
    {
        RuntimeClassManager manager;
        std::vector<std::unique_ptr<ClassInfo>> records;
        for (const wchar_t* name : names)
            records.emplace_back(new ClassInfo(name, nullptr, nullptr, &manager));
        manager.buildClassArray();
        EXPECT_TRUE(manager.bBadClasses) << names.size();
        EXPECT_EQ(manager.classArray.size(), names.size());
    }

    RuntimeClassManager empty;
    empty.buildClassArray();
    EXPECT_TRUE(empty.classArray.empty());
    EXPECT_FALSE(empty.bBadClasses);
}

// getInstance returns the same manager on each call. Engine records found there by the hash of
// their names are the records themselves.
TEST(ProgramRegistry, ClassesRegisterBeforeMain)
{
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, RuntimeClassManager::getInstance());

    // Records of the engine registered themselves during static initialisation.
    for (ClassInfo* record : {Logger::staticClass(), ErrorManager::staticClass(), IxoBase::staticClass()})
    {
        EXPECT_EQ(manager->findById(ClassInfo::hashName(record->name.c_str())), record) << record->name;
        EXPECT_EQ(record->id, ClassInfo::hashName(record->name.c_str()));
    }
    EXPECT_TRUE(IxoBase::staticClass()->isKindOf(IxoBase::staticClass()));
    EXPECT_EQ(Logger::staticClass()->parentClass, nullptr);
}

// The array holds as many records as the linked list from firstClass. Names rise strictly, so no
// two are equal. Each id matches idForName, underscore ids included. Every parent has an index, so
// every parent is registered too.
TEST(ProgramRegistry, EveryRegisteredNameIsUniqueAndIdsFollowTheirNames)
{
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    manager->buildClassArray();
    EXPECT_FALSE(manager->bBadClasses);
    size_t listed = 0;
    for (ClassInfo* record = manager->firstClass; record; record = record->nextClass)
        ++listed;
    ASSERT_EQ(manager->classArray.size(), listed);
    for (size_t i = 0; i < manager->classArray.size(); ++i)
    {
        const ClassInfo* record = manager->classArray[i];
        EXPECT_EQ(record->index, static_cast<int>(i));
        EXPECT_EQ(record->id, ClassInfo::idForName(record->name.c_str())) << record->name;
        if (i > 0)
        {
            EXPECT_LT(manager->classArray[i - 1]->name, record->name);
        }
        // Parents are registered records too.
        if (record->parentClass)
        {
            EXPECT_GE(record->parentClass->index, 0) << record->name;
        }
    }
}

TEST(ProgramRegistry, HoldsTheWholeProgramsClassesAndNoOthers)
{
    // name, parent ("" for a root class), has a factory; in the program's own order.
    struct Row
    {
        const wchar_t* name;
        const wchar_t* parent;
        bool bFactory;
    };
    const Row rows[] = {
        {L"BasicLink", L"", true},
        {L"IxoBase", L"BasicLink", true},
        {L"IxoBasePointer", L"IxoBase", true},
        {L"Context", L"IxoBase", true},
        {L"Console", L"Context", false},
        {L"Property", L"IxoBase", false},
        {L"PropertyContainer", L"Property", false},
        {L"PropertyInt", L"Property", false},
        {L"PropertyFloat", L"Property", false},
        {L"PropertyDouble", L"Property", false},
        {L"PropertyDWORD", L"Property", false},
        {L"PropertyUColor", L"Property", false},
        {L"PropertyPointer", L"Property", false},
        {L"Ixo", L"", false},
        {L"TimeKeeper", L"", false},
        {L"FileManager", L"", false},
        {L"ErrorManager", L"", false},
        {L"Logger", L"", false},
        {L"ResourceManager", L"", false},
        {L"IxoInput", L"", false},
        {L"IxoGraphics", L"", false},
        {L"Camera", L"IxoBase", true},
        {L"Renderable", L"IxoBase", true},
        {L"Texture", L"IxoBase", false},
        {L"VertexBuffer", L"IxoBase", true},
        {L"Skin", L"IxoBase", true},
        {L"Quad", L"Skin", true},
        {L"ContextBlender", L"Context", true},
        {L"FontGDI", L"IxoBase", false},
        {L"FontQuad", L"IxoBase", false},
        {L"FontCache", L"IxoBase", false},
        {L"FontCacheEntry", L"IxoBase", false},
        {L"IxoAudio", L"", false},
        {L"Sound", L"IxoBase", false},
        {L"SoundChannel", L"IxoBase", false},
        {L"IxoNetwork", L"", false},
        {L"RPC", L"", true},
        {L"_04790976", L"IxoBase", true}, // NetRootObject
        {L"_cfad751b", L"RPC", true},     // SeedRandomRPC
        {L"_4472ef3a", L"RPC", true},     // DeleteObjectRPC
        {L"_ae3f6255", L"RPC", true},     // ReleaseChildrenRPC
        {L"_02468b57", L"RPC", true},     // AddChildRPC
        {L"_98af025c", L"RPC", true},     // RemoveChildRPC
        {L"_67719ab0", L"RPC", true},     // ReplicatedHook1RPC
        {L"_9a4605a1", L"RPC", true},     // ReplicatedHook2RPC
        {L"_21ae2a05", L"RPC", true},     // ForceStateRPC
        {L"_7b13321b", L"RPC", true},     // SetStateRPC
        {L"ContextManager", L"Context", false},
        {L"_4229753a", L"Context", true}, // MenuContext
    };
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    manager->buildClassArray();
    // The rows hold 49 distinct names. Finding each of them in an array of exactly 49 leaves no
    // room for any other class.
    EXPECT_EQ(manager->classArray.size(), 49u);
    for (const Row& row : rows)
    {
        const ClassInfo* record = manager->findById(ClassInfo::idForName(row.name));
        ASSERT_NE(record, nullptr) << row.name;
        EXPECT_EQ(record->name, row.name);
        // A root class is compared as an empty parent name.
        EXPECT_EQ(record->parentClass ? record->parentClass->name : std::wstring(), row.parent) << row.name;
        EXPECT_EQ(record->factory != nullptr, row.bFactory) << row.name;
    }
}
