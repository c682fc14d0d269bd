#ifndef CLASSINFO_H
#define CLASSINFO_H

#include <cstdint>
#include <string>

class RuntimeClassManager;

// The record of a class that can be named, identified or created at run time. Records are
// static objects that register themselves with the RuntimeClassManager before main runs.
class ClassInfo
{
public:
    // Creates an instance with the class's default constructor.
    typedef void* (*Factory)();

    // A root class passes null or its own record as parent. The record registers itself with
    // the given manager, or with the program's manager when none is given.
    ClassInfo(uint32_t classId, const wchar_t* className, ClassInfo* parent, Factory classFactory,
              RuntimeClassManager* manager = nullptr);
    // The same with the id derived from the name (idForName).
    ClassInfo(const wchar_t* className, ClassInfo* parent, Factory classFactory,
              RuntimeClassManager* manager = nullptr);
    virtual ~ClassInfo();

    // True when this record is other or has it among its parents.
    bool isKindOf(const ClassInfo* other) const;
    // A new object from the factory, or null when the class has none.
    void* create() const;

    // h = h * 33 + c over the name's characters, modulo 2^32, from 0.
    static uint32_t hashName(const wchar_t* name);
    // "_" and eight hexadecimal digits: the number they spell; any other name: hashName.
    static uint32_t idForName(const wchar_t* name);

    std::wstring name;
    uint32_t id;
    int index;              // position in the sorted class array; -1 until built
    Factory factory;        // null: the class cannot be created by class
    ClassInfo* nextClass;   // next record of the manager's registration list
    ClassInfo* parentClass; // null for a root class

private:
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;
};

#endif
