/*
 * Maps resource names to objects and objects back to names. addResource fills both maps, find
 * answers lookups by name and nameOf the reverse, and dumpLines and dump list the registrations.
 * The engine's instance is reached through getResourceManager.
 */
#include "ResourceManager.h"

#include <cstdint>

#include "ClassInfo.h"
#include "Console.h"
#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoBase.h"
#include "Logger.h"
#include "WideString.h"

// The record has no parent class and no factory, so the registry cannot build a manager.
static ClassInfo resourceManagerClass(L"ResourceManager", nullptr, nullptr);

ResourceManager* getResourceManager()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->resourceManager : nullptr;
}

ClassInfo* ResourceManager::staticClass()
{
    return &resourceManagerClass;
}

ClassInfo* ResourceManager::getClass() const
{
    return &resourceManagerClass;
}

// Both maps start with 100 buckets as a size hint and grow past it as needed.
ResourceManager::ResourceManager() : resourcesByName(100), namesByResource(100), resourceCount(0)
{
    LOG_FUNCTION(L"ResourceManager", L"Starting...");
}

ResourceManager::~ResourceManager()
{
    LOG_FUNCTION(L"~ResourceManager", L"Destroying %d resources.", resourceCount);
}

void ResourceManager::addResource(const std::wstring& name, IxoBase* resource)
{
    // A taken name is reported before either map is touched.
    if (resourcesByName.find(name) != resourcesByName.end())
        ASSERTION_FAILED(L"Assertion failed.", L"map.find(key)==map.end()");
    resourcesByName.emplace(name, resource);
    // A resource registered under a second name keeps its first name.
    namesByResource.emplace(resource, name);
    ++resourceCount;
}

IxoBase* ResourceManager::find(const std::wstring& name, bool required) const
{
    auto found = resourcesByName.find(name);
    if (found != resourcesByName.end())
        return found->second;
    if (required)
        FATAL_ERROR(L"Could not find resource '%s'.", name.c_str());
    return nullptr;
}

std::wstring ResourceManager::nameOf(const IxoBase* resource) const
{
    auto found = namesByResource.find(resource);
    return found != namesByResource.end() ? found->second : std::wstring();
}

std::vector<std::wstring> ResourceManager::dumpLines() const
{
    std::vector<std::wstring> lines;
    // Lines follow the hash map's iteration order, which is neither registration nor name order.
    for (const auto& entry : resourcesByName)
    {
        // A null registration prints NULL instead of calling getClass on it.
        const std::wstring className = entry.second ? entry.second->getClass()->name : L"NULL";
        // The address is cast to unsigned long to match %08lx, so it prints at least eight hex
        // digits.
        lines.push_back(formatString(L"ResourceManager: %s (%s 0x%08lx)", entry.first.c_str(),
                                     className.c_str(),
                                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(entry.second))));
    }
    return lines;
}

void ResourceManager::dump() const
{
    for (const std::wstring& line : dumpLines())
        Console::print(L"%s", line.c_str());
}
