#ifndef RUNTIMECLASSMANAGER_H
#define RUNTIMECLASSMANAGER_H

#include <cstdint>
#include <vector>

class ClassInfo;

// The registry of every ClassInfo record. Records register before main; early in start-up the
// application builds the class array, which numbers the classes in name order (compact class
// ids for the network layer) and detects duplicate names.
class RuntimeClassManager
{
public:
    RuntimeClassManager();
    ~RuntimeClassManager();

    // The program's manager, created empty on first use (by the first static registration).
    static RuntimeClassManager* getInstance();

    // Puts the record at the front of the registration list.
    void registerClass(ClassInfo* record);
    // The most recently registered record with that id, or null.
    ClassInfo* findById(uint32_t id) const;
    // Fills classArray once, sorted by name, and numbers the records; later calls do nothing.
    void buildClassArray();

    bool bBadClasses;                   // two records share a name
    std::vector<ClassInfo*> classArray; // every record, sorted by name; empty until built
    ClassInfo* firstClass;              // the most recently registered record

private:
    RuntimeClassManager(const RuntimeClassManager&) = delete;
    RuntimeClassManager& operator=(const RuntimeClassManager&) = delete;
};

#endif
