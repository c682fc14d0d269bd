#include "ResourceManager.h"

#include "ClassInfo.h"
#include "Logger.h"

static ClassInfo resourceManagerClass(L"ResourceManager", nullptr, nullptr);

ClassInfo* ResourceManager::staticClass()
{
    return &resourceManagerClass;
}

ClassInfo* ResourceManager::getClass() const
{
    return &resourceManagerClass;
}

ResourceManager::ResourceManager()
{
    LOG_FUNCTION(L"ResourceManager", L"Starting...");
}

ResourceManager::~ResourceManager()
{
}
