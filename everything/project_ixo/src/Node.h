#ifndef NODE_H
#define NODE_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "NetAddress.h"

class NetHost;
class Packet;

// A host's record of one peer: its id and address, the sequence numbers both ways, the smoothed
// round trip and three queues of packets. The data datagrams themselves are described at the top
// of NetHost.h.
//
// Receiving: fragments arrive in any order into inQarrived (sorted by sequence, no two alike),
// move to inQcontiguous once every lower sequence has arrived, and leave it as whole messages for
// the host's ready queue once a message's last fragment is there. So messages are handed on in
// sending order and exactly once.
//
// Bounds, because a peer must not grow our memory at will: a fragment more than ARRIVAL_WINDOW
// sequences ahead of the expected one is dropped (the peer sends it again when asked); a message
// whose fragments add up to more than MAX_MESSAGE bytes (what no packet of ours can hold) is
// thrown away up to its last fragment; and at most MAX_UNACKED sent datagrams wait for their
// acknowledgement, the oldest giving way.
class Node : public IxoBase
{
public:
    static constexpr int32_t ARRIVAL_WINDOW = 256;  // sequences ahead of sequenceIn
    static constexpr int32_t MAX_MESSAGE = 0x40000; // bytes of one reassembled message
    static constexpr int32_t MAX_UNACKED = 1024;    // datagrams kept for resending
    static constexpr int32_t MAX_BAD_MESSAGES = 8;  // messages that fail before the peer is dropped

    Node();
    ~Node() override;

    // Drops every acknowledged datagram (sequence up to ackIn) and blends the smallest of their
    // round trips into ping.
    void processAck();
    // One received fragment whose sequence is above sequenceIn: sorted in, then what became
    // contiguous moves on and whole messages go to host's ready queue. The node takes the packet.
    void newIncoming(Packet* fragment, NetHost& host);
    // Sorted insertion into inQarrived; a twin of a waiting sequence is deleted.
    void insertArrived(Packet* fragment, NetHost& host);
    void moveContiguous();
    void moveContiguousAndAssemble(NetHost& host);
    // Moves every complete message from inQcontiguous to host's ready queue.
    void assemble(NetHost& host);
    void queueUnacked(Packet* datagram);
    // The sequence to ask for again, or 0: the gaps in rising order, then from the lowest again.
    int32_t findMissingSequence();
    // The waiting datagram with that sequence, or null.
    Packet* findUnacked(int32_t sequence);

    uint32_t nodeUID;          // the peer's id (on a client: the server's hostUID)
    NetAddress address;        // where datagrams for the peer go; its port follows the peer's
    int32_t ackIn;             // highest sequence the peer has acknowledged
    int32_t sequenceIn;        // highest sequence received with every lower one
    double ping;               // smoothed round trip, seconds
    double lastHeard;          // engine-clock seconds of the latest in-order arrival
    std::wstring name;         // the peer's player name, unique among the host's peers
    IxoBase inQarrived;        // out-of-order fragments, ascending sequence
    IxoBase inQcontiguous;     // in-order fragments of a message not yet complete
    IxoBase outQunacked;       // sent datagrams, in sending order, until acknowledged
    int32_t sequenceOut;       // last sequence used towards the peer
    int32_t lastResendRequest; // sequence most recently asked for again
    bool bDiscarding;          // an oversized message is being thrown away up to its end
    int32_t badMessages;       // messages from the peer that could not be executed
};

#endif
