/*
 * Holds one second of a connection's traffic counters. The constructor spans startTime to
 * startTime + 1.0 and zeroes every counter. add sums another bucket's counters into this one.
 */
#include "NetStatsBucket.h"

NetStatsBucket::NetStatsBucket(double startTime)
    : startTime(startTime), endTime(startTime + 1.0), duration(1.0)
{
    // clear resets only the counters; startTime, endTime and duration keep their constructed
    // values.
    clear();
}

NetStatsBucket::~NetStatsBucket() {}

void NetStatsBucket::clear()
{
    packetsOut = 0;
    packetsIn = 0;
    bytesOut = 0;
    bytesIn = 0;
    resendRequests = 0;
    resends = 0;
    packetsLost = 0;
    outOfOrder = 0;
    for (int32_t& count : commandCounts)
        count = 0;
}

void NetStatsBucket::add(const NetStatsBucket& other)
{
    packetsOut += other.packetsOut;
    packetsIn += other.packetsIn;
    bytesOut += other.bytesOut;
    bytesIn += other.bytesIn;
    resendRequests += other.resendRequests;
    resends += other.resends;
    packetsLost += other.packetsLost;
    outOfOrder += other.outOfOrder;
    // add leaves this bucket's startTime, endTime and duration unchanged.
    for (int i = 0; i < COMMAND_COUNT; ++i)
        commandCounts[i] += other.commandCounts[i];
}
