#ifndef RESOURCEMANAGER_H
#define RESOURCEMANAGER_H

#include <string>
#include <unordered_map>
#include <vector>

class ClassInfo;
class IxoBase;

// The registry of named resources (textures and their skins, sounds, music, fonts): every lookup
// of a resource by name goes through it. It only names objects and owns none; the application's
// resource node owns them. Names compare exactly; entries are never removed.
class ResourceManager
{
public:
    ResourceManager();
    virtual ClassInfo* getClass() const;
    virtual ~ResourceManager();

    static ClassInfo* staticClass();

    // Registers resource under name; a name that is taken is an assertion failure.
    void addResource(const std::wstring& name, IxoBase* resource);
    // The resource registered under name; when there is none, null, or a fatal error when
    // required.
    IxoBase* find(const std::wstring& name, bool required) const;
    // The first name the resource was registered under; "" when it has none.
    std::wstring nameOf(const IxoBase* resource) const;
    // One line per registration, "ResourceManager: %s (%s 0x%08x)".
    std::vector<std::wstring> dumpLines() const;
    // Prints dumpLines on the console.
    void dump() const;

    std::unordered_map<std::wstring, IxoBase*> resourcesByName;
    std::unordered_map<const IxoBase*, std::wstring> namesByResource; // first name of each
    int resourceCount;                                                // successful registrations
};

// The resource manager accessor: the engine's registry, null while there is no engine or no
// registry.
ResourceManager* getResourceManager();

#endif
