#include "IxoNetwork.h"

#include "ClassInfo.h"
#include "Ixo.h"
#include "Logger.h"
#include "MemoryIniFile.h"

static ClassInfo ixoNetworkClass(L"IxoNetwork", nullptr, nullptr);

ClassInfo* IxoNetwork::staticClass()
{
    return &ixoNetworkClass;
}

ClassInfo* IxoNetwork::getClass() const
{
    return &ixoNetworkClass;
}

IxoNetwork::IxoNetwork()
    : bEmulateLocalhost(true), currentRole(nullptr), emulatedPortCounter(1)
{
    LOG_FUNCTION(L"IxoNetwork", L"Starting...");
    // An engine built without its parts (the tests' engine) has no user configuration.
    Ixo* ixo = getIXO();
    if (ixo && ixo->userConfig)
        bEmulateLocalhost = ixo->userConfig->readBool(L"IxoNetwork", L"bEmulateLocalhost", true);
    LOG_FUNCTION(L"IxoNetwork", L"Done.");
}

IxoNetwork::~IxoNetwork()
{
    LOG_FUNCTION(L"~IxoNetwork", L"Cleaning up...");
    LOG_FUNCTION(L"~IxoNetwork", L"Done.");
}
