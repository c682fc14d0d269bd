#ifndef RESOURCEMANAGER_H
#define RESOURCEMANAGER_H

class ClassInfo;

// The registry of named resources. Stand-in: the engine builds and deletes it; names come later.
class ResourceManager
{
public:
    ResourceManager();
    virtual ClassInfo* getClass() const;
    virtual ~ResourceManager();

    static ClassInfo* staticClass();
};

#endif
