// Data datagrams between two hosts: fragments, sequencing, acknowledgement, gaps and resend
// requests, and the limits that keep a peer from growing our memory.

#include "ReplicationFixture.h"

#include "ByteOrder.h"
#include "Crc32.h"
#include "PacketBytes.h"

using namespace repl;

namespace
{
// A sender and a receiver without connections: what the sender sends waits in its node's
// outQunacked, and the test hands datagrams to the receiver in any order.
class Datagrams : public ReplicationTest
{
protected:
    Datagrams() : sender(true), receiver(false)
    {
        sender.hostUID = 0x0000A11Cu;
        receiver.hostUID = 0x0000B0B0u;
        toReceiver = addPeer(sender, 0x0000B0B0u, NetAddress(LOOPBACK, 20));
        fromSender = addPeer(receiver, 0x0000A11Cu, NetAddress(LOOPBACK, 10));
        useRole(&receiver);
    }

    static Node* addPeer(NetRole& host, uint32_t id, const NetAddress& address)
    {
        Packet from(Packet::FLAG_NETWORK, 0);
        from.address = address;
        Node* node = host.addNode(&from, L"peer");
        node->nodeUID = id;
        return node;
    }

    // The message of n bytes (counting up) sent as fragments; returns the datagrams sent.
    std::vector<Packet*> sendMessage(int32_t n)
    {
        Packet message(Packet::FLAG_NETWORK);
        for (int32_t i = 0; i < n; ++i)
        {
            uint8_t b = static_cast<uint8_t>(i * 7 + n);
            message.doBytes(&b, 1);
        }
        const int before = toReceiver->outQunacked.countChildren();
        sender.send(&message, toReceiver);
        std::vector<Packet*> sent;
        int index = 0;
        for (BasicLink* link = toReceiver->outQunacked.firstChild; link; link = link->next, ++index)
            if (index >= before)
                sent.push_back(static_cast<Packet*>(link));
        return sent;
    }

    // A datagram as it arrives at the receiver.
    void deliver(const Packet* sent, const NetAddress& from = NetAddress(LOOPBACK, 10))
    {
        auto arrived = packettest::readingPacket(packettest::bytesOf(*sent), Packet::FLAG_NETWORK);
        arrived->address = from;
        receiver.serviceInPacket(arrived.get());
    }

    struct Fragment
    {
        int32_t sequence;
        bool bMore;
        int32_t ack;
        int32_t resend; // 0: none
        int32_t length;
    };
    // Reads a datagram's fields back.
    static Fragment parse(const Packet* sent)
    {
        auto p = packettest::readingPacket(packettest::bytesOf(*sent), Packet::FLAG_NETWORK);
        uint8_t id[4];
        p->doBytes(id, 4);
        p->doHeader();
        Fragment f{p->headerValue, p->headerBit, 0, 0, 0};
        p->doUInt(f.ack);
        bool data = false;
        p->doBool(data);
        if (!data)
        {
            p->doUInt(f.resend);
            p->doBool(data);
        }
        p->doUInt(f.length);
        uint8_t crc[4];
        p->doBytes(crc, 4);
        EXPECT_EQ(p->bytesLeft(), f.length);
        EXPECT_EQ(readLE32(crc), crc32(p->getData() + p->cursor, static_cast<size_t>(f.length)));
        return f;
    }

    std::vector<int32_t> readySequences() const
    {
        std::vector<int32_t> sequences;
        for (BasicLink* link = receiver.inQready.firstChild; link; link = link->next)
            sequences.push_back(static_cast<Packet*>(link)->headerValue);
        return sequences;
    }

    TestRole sender;
    TestRole receiver;
    Node* toReceiver;
    Node* fromSender;
};
}

TEST_F(Datagrams, FragmentsOfAtMost512Bytes)
{
    struct Case
    {
        int32_t length;
        std::vector<int32_t> fragments;
    };
    const Case cases[] = {
        {0, {0}}, {511, {511}}, {512, {257, 255}}, {1023, {512, 511}}, {1024, {342, 342, 340}},
    };
    int32_t sequence = 0;
    for (const Case& c : cases)
    {
        const std::vector<Packet*> sent = sendMessage(c.length);
        ASSERT_EQ(sent.size(), c.fragments.size()) << c.length;
        for (size_t i = 0; i < sent.size(); ++i)
        {
            const Fragment f = parse(sent[i]);
            EXPECT_EQ(f.sequence, ++sequence);
            EXPECT_EQ(f.length, c.fragments[i]) << c.length;
            EXPECT_EQ(f.bMore, i + 1 < sent.size()) << c.length;
        }
        // Reassembled on the other side into the whole message.
        for (Packet* datagram : sent)
            deliver(datagram);
        ASSERT_EQ(receiver.inQready.countChildren(), 1) << c.length;
        Packet* message = static_cast<Packet*>(receiver.inQready.firstChild);
        EXPECT_EQ(message->size, c.length);
        EXPECT_EQ(message->node, fromSender);
        for (int32_t i = 0; i < c.length; ++i)
            ASSERT_EQ(message->getData()[i], static_cast<uint8_t>(i * 7 + c.length)) << i;
        receiver.inQready.releaseAllChildren();
    }
    EXPECT_EQ(fromSender->sequenceIn, sequence);
}

TEST_F(Datagrams, GapsAreAskedForInRisingOrderThenFromTheLowestAgain)
{
    std::vector<Packet*> sent;
    for (int i = 0; i < 5; ++i)
        sent.push_back(sendMessage(3)[0]); // sequences 1 to 5, a message each

    deliver(sent[0]);
    deliver(sent[2]);
    deliver(sent[3]);
    EXPECT_EQ(fromSender->sequenceIn, 1);
    EXPECT_EQ(fromSender->inQarrived.countChildren(), 2);
    EXPECT_EQ(readySequences(), std::vector<int32_t>{1});
    EXPECT_EQ(receiver.connectionStats()->outOfOrder, 0); // 3 then 4 arrive in their order

    // The next datagram sent back asks for 2.
    receiver.send(&receiver.commandPacket, fromSender);
    EXPECT_EQ(parse(static_cast<Packet*>(fromSender->outQunacked.lastChild)).resend, 2);

    deliver(sent[1]);
    EXPECT_EQ(fromSender->sequenceIn, 4);
    EXPECT_EQ(readySequences(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(fromSender->inQarrived.countChildren(), 0);
    EXPECT_EQ(receiver.connectionStats()->outOfOrder, 1); // 2 went before 3 and 4
    deliver(sent[4]);

    // With the gaps 6 and 9: 6, then 9, then 6 again.
    std::vector<Packet*> more;
    for (int i = 0; i < 5; ++i)
        more.push_back(sendMessage(3)[0]); // 6 to 10
    deliver(more[1]);
    deliver(more[4]);
    deliver(more[2]); // 8 before 10: out of order
    EXPECT_EQ(receiver.connectionStats()->outOfOrder, 2);
    std::vector<int32_t> asked;
    for (int i = 0; i < 3; ++i)
        asked.push_back(fromSender->findMissingSequence());
    EXPECT_EQ(asked, (std::vector<int32_t>{6, 9, 6}));

    // A datagram that arrives twice: in inQarrived it meets its twin; once contiguous it is old.
    deliver(more[1]);
    EXPECT_EQ(fromSender->inQarrived.countChildren(), 3);
    deliver(sent[1]);
    EXPECT_EQ(readySequences().size(), 5u);
}

TEST_F(Datagrams, AcknowledgementDropsSentDatagramsAndBlendsThePing)
{
    std::vector<Packet*> sent;
    for (int i = 0; i < 8; ++i)
        sent.push_back(sendMessage(2)[0]);
    advance(0.5);
    // The receiver takes 1 to 7 and answers; its ack is 7.
    for (int i = 0; i < 7; ++i)
        deliver(sent[i]);
    receiver.send(&receiver.commandPacket, fromSender);
    Packet* answer = static_cast<Packet*>(fromSender->outQunacked.lastChild);
    EXPECT_EQ(parse(answer).ack, 7);
    auto arrived = packettest::readingPacket(packettest::bytesOf(*answer), Packet::FLAG_NETWORK);
    arrived->address = NetAddress(LOOPBACK, 20);
    useRole(&sender);
    sender.serviceInPacket(arrived.get());
    EXPECT_EQ(toReceiver->outQunacked.countChildren(), 1);
    EXPECT_EQ(static_cast<Packet*>(toReceiver->outQunacked.firstChild)->headerValue, 8);
    // The engine clock is the platform's: besides the half second set above, the real time of the
    // calls passes too (milliseconds on a loaded machine), which the blend takes a tenth of.
    EXPECT_NEAR(toReceiver->ping, 0.9 * 0.25 + 0.1 * 0.5, 1e-2);
}

TEST_F(Datagrams, ResendOnlyWhenAskedAndOlderThanThePing)
{
    Packet* six = nullptr;
    for (int i = 0; i < 6; ++i)
        six = sendMessage(2)[0];
    const Packet* request = nullptr;
    // The receiver has 5 but not 6... it asks for 6 after seeing 7.
    for (BasicLink* link = toReceiver->outQunacked.firstChild; link; link = link->next)
        if (static_cast<Packet*>(link) != six)
            deliver(static_cast<Packet*>(link));
    Packet* seven = sendMessage(2)[0];
    deliver(seven);
    receiver.send(&receiver.commandPacket, fromSender);
    request = static_cast<Packet*>(fromSender->outQunacked.lastChild);
    ASSERT_EQ(parse(request).resend, 6);

    useRole(&sender);
    NetStatsBucket* stats = sender.connectionStats();
    toReceiver->ping = 0.25;
    auto ask = [&]()
    {
        auto arrived = packettest::readingPacket(packettest::bytesOf(*request), Packet::FLAG_NETWORK);
        arrived->address = NetAddress(LOOPBACK, 20);
        sender.serviceInPacket(arrived.get());
    };
    // 0.2 s after sending, with ping 0.25: not above 0.275, ignored. The request's datagram is
    // old to the sender the second time, so each ask uses a fresh copy with a new sequence.
    six->time = now() - 0.2;
    ask();
    EXPECT_EQ(stats->resendRequests, 1);
    EXPECT_EQ(stats->resends, 0);
    six->time = now() - 0.3;
    receiver.send(&receiver.commandPacket, fromSender);
    request = static_cast<Packet*>(fromSender->outQunacked.lastChild);
    ask();
    EXPECT_EQ(stats->resendRequests, 2);
    EXPECT_EQ(stats->resends, 0) << "no connection: nothing can be resent";
}

TEST_F(Datagrams, MessageWaitsForItsLostMiddleFragment)
{
    const std::vector<Packet*> sent = sendMessage(1024);
    ASSERT_EQ(sent.size(), 3u);
    deliver(sent[0]);
    deliver(sent[2]);
    EXPECT_EQ(fromSender->inQcontiguous.countChildren(), 1);
    EXPECT_EQ(fromSender->inQarrived.countChildren(), 1);
    EXPECT_EQ(receiver.inQready.countChildren(), 0);
    deliver(sent[1]);
    ASSERT_EQ(receiver.inQready.countChildren(), 1);
    EXPECT_EQ(static_cast<Packet*>(receiver.inQready.firstChild)->size, 1024);
}

TEST_F(Datagrams, WhatThePeerCannotMakeUsKeep)
{
    // A sequence far ahead of the expected one is dropped; it is asked for again later.
    toReceiver->sequenceOut = Node::ARRIVAL_WINDOW + 5;
    deliver(sendMessage(4)[0]);
    EXPECT_EQ(fromSender->inQarrived.countChildren(), 0);
    toReceiver->sequenceOut = Node::ARRIVAL_WINDOW - 1;
    deliver(sendMessage(4)[0]);
    EXPECT_EQ(fromSender->inQarrived.countChildren(), 1);

    // Data from an unknown id, or from the known id at another IPv4 address, is dropped; from
    // another port of the same machine it is taken and the peer moves there.
    fromSender->inQarrived.releaseAllChildren();
    toReceiver->sequenceOut = 0;
    const std::vector<Packet*> sent = sendMessage(4);
    deliver(sent[0], NetAddress(0x7F000002u, 10));
    EXPECT_EQ(fromSender->sequenceIn, 0);
    deliver(sent[0], NetAddress(LOOPBACK, 11));
    EXPECT_EQ(fromSender->sequenceIn, 1);
    EXPECT_EQ(fromSender->address.getPort(), 11);

    // A fragment whose bytes do not match their CRC is dropped with a warning, its sequence
    // still missing.
    Packet* next = sendMessage(4)[0];
    next->getData()[next->getUsedBytes() - 1] ^= 0xFF;
    deliver(next, NetAddress(LOOPBACK, 11));
    EXPECT_EQ(fromSender->sequenceIn, 1);
    EXPECT_TRUE(logHas("serviceInPacketNormal(): WARNING: received corrupt packet contents "
                       "(from=127.0.0.1:11, sequence=2)"));
}

TEST_F(Datagrams, OversizedMessageIsThrownAwayUpToItsEnd)
{
    // A peer that never ends its message: once its fragments pass the largest message, they go,
    // and the stream goes on with the next message.
    const int32_t pieces = Node::MAX_MESSAGE / 500 + 2;
    for (int i = 0; i < pieces; ++i)
    {
        Packet piece(Packet::FLAG_NETWORK);
        uint8_t filler[500] = {};
        piece.doBytes(filler, 500);
        sender.sendChunk(&piece, toReceiver, 0, 100000); // a whole message each...
        Packet* sent = static_cast<Packet*>(toReceiver->outQunacked.lastChild);
        // ...marked as "more fragments follow", as the broken peer sends them.
        auto bytes = packettest::bytesOf(*sent);
        bytes[5 + (parse(sent).sequence > 127 ? 1 : 0)] |= 0x01;
        auto arrived = packettest::readingPacket(bytes, Packet::FLAG_NETWORK);
        arrived->address = NetAddress(LOOPBACK, 10);
        receiver.serviceInPacket(arrived.get());
        EXPECT_LE(fromSender->inQcontiguous.countChildren(), Node::MAX_MESSAGE / 500 + 1);
    }
    EXPECT_TRUE(fromSender->bDiscarding);
    deliver(sendMessage(10)[0]); // the broken message's end: thrown away too
    EXPECT_FALSE(fromSender->bDiscarding);
    deliver(sendMessage(10)[0]);
    EXPECT_EQ(receiver.inQready.countChildren(), 1);
    EXPECT_EQ(fromSender->inQcontiguous.countChildren(), 0);
}
