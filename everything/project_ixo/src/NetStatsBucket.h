#ifndef NETSTATSBUCKET_H
#define NETSTATSBUCKET_H

#include <cstdint>

#include "IxoBase.h"

// The traffic of one second of a NetConnection. Byte counts add 28 bytes per datagram for the
// IP and UDP headers.
class NetStatsBucket : public IxoBase
{
public:
    static const int COMMAND_COUNT = 16;

    explicit NetStatsBucket(double startTime);
    ~NetStatsBucket() override;

    // Every counter and command count to 0.
    void clear();
    // Adds every counter and command count of other.
    void add(const NetStatsBucket& other);

    int32_t packetsOut;                   // datagrams passed to sendRaw, also when sending failed
    int32_t packetsIn;                    // datagrams returned by receiveRaw
    int32_t bytesOut;                     // bytes sent, + 28 a datagram
    int32_t bytesIn;                      // bytes received, + 28 a datagram
    int32_t resendRequests;               // resend requests received
    int32_t resends;                      // datagrams sent again on request
    int32_t packetsLost;                  // received datagrams dropped by the loss simulation
    int32_t outOfOrder;                   // datagrams that arrived out of sequence
    double startTime;                     // engine-clock seconds
    double endTime;                       // startTime + duration
    double duration;                      // seconds, 1.0
    int32_t commandCounts[COMMAND_COUNT]; // packet commands written, by command code
};

#endif
