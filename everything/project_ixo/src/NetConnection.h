#ifndef NETCONNECTION_H
#define NETCONNECTION_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "NetAddress.h"
#include "NetStatsBucket.h"
#include "Packet.h"

class FontQuad;

// The datagram transport: one non-blocking UDP socket bound to a local address or, for
// 127.0.0.1 while IxoNetwork's bEmulateLocalhost is set, an emulated connection that exchanges
// datagrams through IxoNetwork's queue without a socket (it takes the next emulated port, not
// the one asked for). Whole datagrams travel as Packets: what goes out is a packet's used bytes,
// what comes in lands in receivePacket, which every receive reuses.
//
// Statistics: one NetStatsBucket per second of engine-clock time in statsHistory (at most
// historyLength seconds back, records without gaps), closed records summed in statsTotal.
// Simulation (all 0 = off): received datagrams are dropped with probability simLoss and held
// back by simLatency plus up to simJitter seconds; the draws come from the program's one
// generator. A port that cannot be bound is not fatal: bBound stays false, the log says why and
// the connection neither sends nor receives. Main thread only; no call waits for the network.
class NetConnection : public IxoBase
{
public:
    static const int32_t HEADER_BYTES = 28; // IP and UDP headers counted per datagram

    explicit NetConnection(const NetAddress& address);
    ~NetConnection() override;

    // One waiting datagram in receivePacket (reading, size, sender in address, time), or null.
    Packet* receiveRaw();
    // One datagram after the simulation, or null: receivePacket (valid until the next receive)
    // or a held-back copy that is now the caller's. Pass every result to releasePacket.
    Packet* receive();
    // Deletes a held-back copy; null and receivePacket are left alone.
    void releasePacket(Packet* packet);
    // Sends the packet's used bytes as one datagram.
    void sendRaw(Packet* packet, const NetAddress& destination);
    // The record that counts the current second.
    NetStatsBucket* getCurrentStats();
    // One counter over the history as a yellow line graph in the rectangle (x0, y0) top left to
    // (x1, y1) bottom right, world units of the current camera: the value 0 at y1, 1.25 times
    // the largest value at y0; the last full second's value at its point, the largest value at
    // the top left and the label at the bottom left. Nothing with fewer than two records.
    void drawGraph(FontQuad* font, float x0, float y0, float x1, float y1, const std::wstring& label,
                   int32_t NetStatsBucket::*counter);

    NetAddress address;        // own address; once bound, the address actually bound
    IxoBase statsHistory;      // NetStatsBuckets, oldest first; owned
    NetStatsBucket statsTotal; // the sum of every closed record
    double historyLength;      // seconds, 10
    bool bEmulated;            // emulated loopback: no socket
    bool bBound;               // bound (or emulated): able to send and receive
    Packet receivePacket;      // flags 1, 0x40000 bytes
    IxoBase inQsimulated;      // received copies held back by the simulation, arrival order
    double simLatency;         // seconds added to every received datagram
    double simJitter;          // largest random extra delay, seconds
    double simLoss;            // probability 0..1 that a received datagram is dropped
    int wsaSocket;             // the UDP socket; -1 when emulated or not bound

private:
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;
};

#endif
