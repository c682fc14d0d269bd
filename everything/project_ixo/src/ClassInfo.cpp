/*
 * Class records register themselves on construction, with the given id or one derived from the
 * name. isKindOf climbs the parentClass links starting from the record itself, and create defers
 * to the factory.
 */
#include "ClassInfo.h"

#include "RuntimeClassManager.h"

// A null name becomes empty, and a record that names itself as parent is stored as a root.
ClassInfo::ClassInfo(uint32_t classId, const wchar_t* className, ClassInfo* parent, Factory classFactory,
                     RuntimeClassManager* manager)
    : name(className ? className : L""), id(classId), index(-1), factory(classFactory), nextClass(nullptr),
      parentClass(parent == this ? nullptr : parent)
{
    (manager ? manager : RuntimeClassManager::getInstance())->registerClass(this);
}

ClassInfo::ClassInfo(const wchar_t* className, ClassInfo* parent, Factory classFactory,
                     RuntimeClassManager* manager)
    : ClassInfo(idForName(className), className, parent, classFactory, manager)
{
}

ClassInfo::~ClassInfo() {}

bool ClassInfo::isKindOf(const ClassInfo* other) const
{
    for (const ClassInfo* record = this; record; record = record->parentClass)
        if (record == other)
            return true;
    return false;
}

void* ClassInfo::create() const
{
    return factory ? factory() : nullptr;
}

uint32_t ClassInfo::hashName(const wchar_t* name)
{
    uint32_t h = 0;
    if (name)
        for (const wchar_t* c = name; *c; ++c)
            h = h * 33 + static_cast<uint32_t>(*c);
    return h;
}

uint32_t ClassInfo::idForName(const wchar_t* name)
{
    // The replicated classes (and the menu screen base) carry their id in their name.
    if (name && name[0] == L'_')
    {
        uint32_t value = 0;
        int digits = 0;
        // The loop can read a ninth character, and a ninth hex digit raises digits to 9, so longer
        // hex names fail the check below and fall back to the hash.
        for (const wchar_t* c = name + 1; *c && digits <= 8; ++c, ++digits)
        {
            uint32_t digit;
            if (*c >= L'0' && *c <= L'9')
                digit = static_cast<uint32_t>(*c - L'0');
            else if (*c >= L'a' && *c <= L'f')
                digit = static_cast<uint32_t>(*c - L'a' + 10);
            else if (*c >= L'A' && *c <= L'F')
                digit = static_cast<uint32_t>(*c - L'A' + 10);
            else
                break;
            value = value << 4 | digit;
        }
        // Example: "_0000001F" gives 31, while "_1F" and "_0000001Fz" go to hashName.
        if (digits == 8 && name[9] == 0)
            return value;
    }
    return hashName(name);
}
