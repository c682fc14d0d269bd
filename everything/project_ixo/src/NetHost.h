#ifndef NETHOST_H
#define NETHOST_H

// One endpoint of the peer protocol over UDP: a server that accepts clients, or a client that
// joins one server. It keeps a Node for every peer, answers the connection-control datagrams,
// drops peers that fall silent, and hands every reassembled data message to processPacket.
//
// A datagram is told apart by its first four bytes: the magic CONTROL_MAGIC marks connection
// control, anything else is the sender's host id at the head of a data datagram. Every field is
// a Packet operation (wire forms at the top of Packet.h):
//
// Connection control, one datagram each, sent once, never acknowledged:
//   magic u32 0xFEFDFCFB, type u32, then by type
//   0 CONNECT     game name (string, <= 32 characters), version (float), player name (<= 16)
//   1 ACCEPT      game name (<= 32), version (float), the server's host id u32, the id the
//                 server gives the client u32 (the client's host id from then on)
//   2 REFUSE      message (string)
//   3 DISCONNECT  the sender's host id u32
// A game name is compatible when it contains "Brenq" and, like ours, does or does not contain
// "demo"; the lowest version taken is 0.00.
//
// Data datagram (a message cut into fragments of at most 512 bytes, one fragment a datagram):
//   sender id u32; header (sequence as doUInt, then the more-fragments bit); ack (doUInt, our
//   sequenceIn for that peer); in the first fragment of a message only, optionally a resend
//   request (bit 0, then the missing sequence as doUInt); the data command (bit 1, length as
//   doUInt, CRC-32 of the fragment u32); the fragment's bytes. The bits share one bit byte, so
//   the bytes are: id, sequence, flag byte (bit 0 more fragments, bit 1 first command, bit 2 the
//   data command after a resend request), ack, [missing sequence], length, CRC, fragment.
// Each direction of a peer pair is its own numbered stream from 1. Nothing is resent on a timer:
// a datagram is resent when the peer asks for its sequence and it was sent longer ago than 1.1
// times the ping.
//
// What a peer sends is checked: data from an unknown id, or a known id at another IPv4 address,
// is dropped; a datagram that is old, cut short or damaged ends where the damage begins; a
// fragment whose CRC fails is dropped (and asked for again); at most one resend request of a
// datagram is served. A client takes ACCEPT only from the address it sent CONNECT to, and only
// while it is joining. Main thread only (serviced from NetRole's tick); no locks.

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "NetAddress.h"
#include "Packet.h"

class NetConnection;
class NetStatsBucket;
class Node;

class NetHost : public IxoBase
{
public:
    static constexpr uint32_t CONTROL_MAGIC = 0xFEFDFCFBu;
    static constexpr int32_t FRAGMENT_BYTES = 512;
    static constexpr int32_t GAME_NAME_LENGTH = 32;   // characters
    static constexpr int32_t PLAYER_NAME_LENGTH = 16; // characters
    static constexpr int32_t NAME_SUFFIXES = 15;      // "-1" to "-15" make a name unique
    static constexpr int32_t MODE_SINGLE_PEER = 4;    // mode in which the host counts one peer
    static constexpr int32_t CONTROL_CAPACITY = 2048; // bytes of a control datagram's packet

    enum ControlType
    {
        CONNECT = 0,
        ACCEPT = 1,
        REFUSE = 2,
        DISCONNECT = 3
    };

    NetHost(const std::wstring& gameName, double version, const std::wstring& playerName, int32_t mode,
            bool bServer);
    ~NetHost() override;

    // Hooks for the owner; empty here.
    virtual void onNodeConnected(Node* node);
    virtual void onNodeRemoved(Node* node);
    virtual void processPacket(Packet* message);
    virtual void onRefused(const std::wstring& message);
    virtual void flush();
    // Dispatch of one received datagram: control, data, or ignored when shorter than 4 bytes.
    virtual void serviceInPacket(Packet* datagram);

    void sendConnect(const NetAddress& to);
    void sendAccept(Node* node);
    void sendRefuse(const NetAddress& to, const std::wstring& message);
    void sendDisconnect(Node* node);
    // flush(), then a new peer with the datagram's sender and a unique name.
    Node* addNode(Packet* from, const std::wstring& name);
    void removeNode(Node* node, bool notify);
    void disconnectAll();
    // Receive and dispatch, execute the ready messages, time out silent peers.
    void service();
    void serviceInPacketSpecial(Packet* datagram);
    void serviceInPacketNormal(Packet* datagram, uint32_t senderId);
    int32_t countNodes() const;
    Node* findNodeByAddress(const NetAddress& address) const;
    Node* findNodeByUID(uint32_t id) const;
    // nodeUID equal and, with an address, the IPv4 address equal (not the port).
    Node* findNode(uint32_t id, const NetAddress* address) const;
    bool hasNodeNamed(const std::wstring& name) const;

    // The message (its used bytes) to one peer or every peer, as fragments.
    void send(Packet* message, Node* peer);
    void sendToAll(Packet* message);
    void sendChunk(Packet* message, Node* peer, int32_t offset, int32_t length);

    // The connection's record of the current second (a spare one without a connection).
    NetStatsBucket* connectionStats();

    NetConnection* connection; // attached by the owner
    bool bOwnsConnection;      // the destructor deletes connection
    uint32_t hostUID;          // written at the head of every data datagram we send
    int32_t mode;              // MODE_SINGLE_PEER: countNodes is 1
    IxoBase nodes;             // the peers, in the order they were added
    int32_t maxNodes;          // peers taken while countNodes is below it
    double timeout;            // seconds without new in-order data before a peer is dropped
    IxoBase inQready;          // reassembled messages; each names its sender in node
    bool bServer;
    Packet chunkPacket; // scratch for each data datagram's header
    std::wstring gameName;
    double version;
    std::wstring playerName;
    NetAddress joinAddress; // client: where CONNECT went
    bool bJoining;          // client: CONNECT sent, no ACCEPT taken yet

private:
    // A fresh control datagram with the magic and the type written.
    static Packet* controlPacket(uint32_t type);
    void sendControl(Packet* packet, const NetAddress& to);
    // "Brenq" in it, and "demo" in both names or in neither.
    bool isCompatible(const std::wstring& otherName) const;
    // "%s %s |   %s" on the console with the side marker and the function name.
    void console(const wchar_t* format, ...);
    // Releases the ready messages of the node, then deletes it, after onNodeRemoved.
    void dropNode(Node* node);

    NetStatsBucket* spareStats; // counts when no connection is attached
};

#endif
