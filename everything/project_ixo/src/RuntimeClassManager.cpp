#include "RuntimeClassManager.h"

#include <utility>

#include "ClassInfo.h"

RuntimeClassManager::RuntimeClassManager() : bBadClasses(false), firstClass(nullptr) {}

RuntimeClassManager::~RuntimeClassManager()
{
    // The records are static objects of their classes; only the array is ours.
}

RuntimeClassManager* RuntimeClassManager::getInstance()
{
    // Built by the first static registration, whatever the order of static initialisation.
    static RuntimeClassManager manager;
    return &manager;
}

void RuntimeClassManager::registerClass(ClassInfo* record)
{
    record->nextClass = firstClass;
    firstClass = record;
}

ClassInfo* RuntimeClassManager::findById(uint32_t id) const
{
    for (ClassInfo* record = firstClass; record; record = record->nextClass)
        if (record->id == id)
            return record;
    return nullptr;
}

void RuntimeClassManager::buildClassArray()
{
    if (!classArray.empty())
        return;
    for (ClassInfo* record = firstClass; record; record = record->nextClass)
        classArray.push_back(record);

    // Selection sort by name, so that every pair of equal names meets in a comparison: the
    // scan for the smallest remaining name compares it with each later one.
    const size_t count = classArray.size();
    for (size_t i = 0; i + 1 < count; ++i)
    {
        size_t smallest = i;
        for (size_t j = i + 1; j < count; ++j)
        {
            const int order = classArray[j]->name.compare(classArray[smallest]->name);
            if (order == 0)
                bBadClasses = true;
            else if (order < 0)
                smallest = j;
        }
        if (smallest != i)
            std::swap(classArray[i], classArray[smallest]);
    }
    for (size_t i = 0; i < count; ++i)
        classArray[i]->index = static_cast<int>(i);
}
