#ifndef IXONETWORK_H
#define IXONETWORK_H

#include <cstdint>

class ClassInfo;
class NetRole;

// Stand-in for the engine's network part: the setting, the current role (none in this program;
// the replicated object operations test whether one exists) and the emulated port counter.
class IxoNetwork
{
public:
    IxoNetwork();
    virtual ClassInfo* getClass() const;
    virtual ~IxoNetwork();

    static ClassInfo* staticClass();

    bool bEmulateLocalhost;         // setting: loopback connections are emulated in the process
    NetRole* currentRole;           // THEROLE; no screen of this program creates one
    uint16_t emulatedPortCounter;   // next port handed to an emulated connection
};

#endif
