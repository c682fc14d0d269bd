// UDP connections: real sockets on 127.0.0.1, emulated loopback through the engine's queue,
// traffic statistics and the network simulation.

#include "NetFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "EmulatedPacket.h"
#include "MemoryIniFile.h"
#include "NetAddress.h"
#include "NetStatsBucket.h"
#include "SharedRandom.h"

namespace
{
const uint32_t LOOPBACK = 0x7F000001u;
}

TEST_F(NetTest, EmulatedConnectionsExchangeThroughTheQueue)
{
    // With emulation on, connections get no socket and are numbered in order of creation, 1 then
    // 2, whatever port they ask for, so both can ask for 5000.
    engine->network->bEmulateLocalhost = true;
    NetConnection one(NetAddress(LOOPBACK, 5000));
    NetConnection two(NetAddress(LOOPBACK, 5000));
    EXPECT_TRUE(one.bEmulated);
    EXPECT_EQ(one.address.toString(), L"127.0.0.1:1"); // whatever port was asked for
    EXPECT_EQ(two.address.toString(), L"127.0.0.1:2");
    EXPECT_EQ(one.wsaSocket, -1);

    for (const char* text : {"first", "second", "third"})
        one.sendRaw(datagram(text).get(), two.address);
    EXPECT_EQ(one.receive(), nullptr); // nothing is for port 1
    for (const char* text : {"first", "second", "third"})
    {
        Packet* got = two.receive();
        ASSERT_NE(got, nullptr) << text;
        EXPECT_EQ(textOf(got), text); // oldest first, one per call
        EXPECT_FALSE(got->bWriting);
        EXPECT_EQ(got->address.toString(), L"127.0.0.1:1");
        two.releasePacket(got);
    }
    EXPECT_EQ(two.receive(), nullptr);
    EXPECT_EQ(one.getCurrentStats()->packetsOut, 3);
    // The text bytes plus 28 per datagram: 5 + 6 + 5 + 84 = 100, and the receiver counts the same.
    EXPECT_EQ(one.getCurrentStats()->bytesOut, 5 + 6 + 5 + 3 * 28);
    EXPECT_EQ(two.getCurrentStats()->packetsIn, 3);
    EXPECT_EQ(two.getCurrentStats()->bytesIn, 5 + 6 + 5 + 3 * 28);

    // logTexts closes the log, so it is read only after everything the test needs has been logged.
    std::vector<std::string> log = logTexts();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "NetConnection(): Creating emulated localhost connection: 127.0.0.1:2."),
              log.end());
}

TEST_F(NetTest, EmulatedDatagramsExpireAndAreFlushedWithTheirReceiver)
{
    // No setting is changed here; the emulatedQueue counts rely on emulated loopback being the
    // default.
    NetConnection sender(NetAddress(LOOPBACK, 0));
    std::unique_ptr<NetConnection> receiver(new NetConnection(NetAddress(LOOPBACK, 0)));
    sender.sendRaw(datagram("stale").get(), receiver->address);
    // 1.5 seconds on the game clock is enough for the first datagram to expire; the second is sent
    // after the jump and is still fresh.
    advance(1.5);
    sender.sendRaw(datagram("fresh").get(), receiver->address);
    Packet* got = receiver->receive();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(textOf(got), "fresh"); // the older one expired unread
    // The expired datagram and the delivered one are both gone from the queue.
    EXPECT_EQ(engine->network->emulatedQueue.countChildren(), 0);

    // Deleting a receiver drops what still waits for it; others' datagrams stay.
    sender.sendRaw(datagram("left").get(), receiver->address);
    receiver->sendRaw(datagram("kept").get(), sender.address);
    // Deleting the receiver drops "left" but keeps "kept", which is addressed to the sender.
    receiver.reset();
    EXPECT_EQ(engine->network->emulatedQueue.countChildren(), 1);
    receiver.reset(new NetConnection(NetAddress(LOOPBACK, 0)));
    receiver.reset();
    EXPECT_TRUE(logHas("flushEmulatedPackets(): Flushed packets for 127.0.0.1:2, queue length is now 1."));
}

TEST_F(NetTest, TheSettingChoosesRealSocketsForLoopback)
{
    // A fresh network part is built over an empty in-memory settings file; the missing setting
    // defaults to emulation and is written back as Yes.
    delete engine->network;
    ByteBuffer empty;
    engine->userConfig = new MemoryIniFile(empty);
    engine->network = new IxoNetwork();
    EXPECT_TRUE(engine->network->bEmulateLocalhost);
    EXPECT_EQ(engine->userConfig->getString(L"IxoNetwork", L"bEmulateLocalhost"), L"Yes"); // healed

    // With the setting stored as false, a network part built afterwards uses real sockets even for
    // loopback.
    engine->userConfig->setBool(L"IxoNetwork", L"bEmulateLocalhost", false);
    delete engine->network;
    engine->network = new IxoNetwork();
    EXPECT_FALSE(engine->network->bEmulateLocalhost);
    NetConnection real(NetAddress(LOOPBACK, 0));
    EXPECT_FALSE(real.bEmulated);
    EXPECT_GE(real.wsaSocket, 0);
    // The test made the settings file, so it deletes it and leaves no dangling pointer in the
    // engine.
    delete engine->userConfig;
    engine->userConfig = nullptr;
}

TEST_F(NetTest, RealSocketsExchangeOverLoopback)
{
    engine->network->bEmulateLocalhost = false;
    NetConnection one(NetAddress(LOOPBACK, 0));
    NetConnection two(NetAddress(LOOPBACK, 0));
    ASSERT_TRUE(one.bBound);
    ASSERT_TRUE(two.bBound);
    // Port 0 lets the system choose, so the two connections end up on different ports.
    EXPECT_NE(one.address.getPort(), 0); // the port the system chose
    EXPECT_NE(one.address, two.address);

    std::string hundred(100, 'x');
    one.sendRaw(datagram(hundred).get(), two.address);
    two.sendRaw(datagram("reply").get(), one.address);
    Packet* got = receiveWithin(two);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(textOf(got), hundred);
    EXPECT_EQ(got->address, one.address);
    // A real socket delivers into the connection's own receivePacket, and releasing it does not
    // free it.
    EXPECT_EQ(got, &two.receivePacket);
    two.releasePacket(got); // the connection's own packet stays
    // 100 bytes of text plus 28 gives 128.
    EXPECT_EQ(two.getCurrentStats()->bytesIn, 128);
    got = receiveWithin(one);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(textOf(got), "reply");
    EXPECT_EQ(two.receive(), nullptr); // would block: nothing, silently

    std::vector<std::string> log = logTexts();
    // The bound port is the one the system chose, so the expected log line is built from it.
    const std::string bound = "NetConnection(): Bound to address: " + std::string("127.0.0.1:") +
                              std::to_string(one.address.getPort()) + ".";
    EXPECT_NE(std::find(log.begin(), log.end(), bound), log.end());
}

TEST_F(NetTest, APortInUseIsReportedNotFatal)
{
    engine->network->bEmulateLocalhost = false;
    NetConnection holder(NetAddress(LOOPBACK, 0));
    ASSERT_TRUE(holder.bBound);
    // Binding the address the holder already uses fails, and the connection is left without a
    // socket.
    NetConnection second(holder.address);
    EXPECT_FALSE(second.bBound);
    EXPECT_EQ(second.wsaSocket, -1);
    EXPECT_EQ(second.receive(), nullptr);
    // A send that cannot go out still counts.
    second.sendRaw(datagram("lost").get(), holder.address);
    EXPECT_EQ(second.getCurrentStats()->packetsOut, 1);
    // 4 bytes of text plus 28 gives 32, counted although no socket sent it.
    EXPECT_EQ(second.getCurrentStats()->bytesOut, 4 + 28);
    EXPECT_TRUE(logHas("NetConnection(): WARNING: bind() failed with error Address already in use."));
}

TEST_F(NetTest, LossDropsEveryDatagramWhenCertain)
{
    NetConnection one(NetAddress(LOOPBACK, 0)), two(NetAddress(LOOPBACK, 0));
    // With loss set to 1.0, each datagram arriving at two is counted as received and as lost, and
    // receive returns nothing.
    two.simLoss = 1.0;
    for (int i = 0; i < 5; ++i)
        one.sendRaw(datagram("x").get(), two.address);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(two.receive(), nullptr);
    EXPECT_EQ(two.getCurrentStats()->packetsLost, 5);
    EXPECT_EQ(two.getCurrentStats()->packetsIn, 5);
}

TEST_F(NetTest, LatencyHoldsDatagramsBack)
{
    NetConnection one(NetAddress(LOOPBACK, 0)), two(NetAddress(LOOPBACK, 0));
    // Five seconds of simulated delay: the datagram waits in inQsimulated, is still held at 4.0 s
    // and is delivered at 5.1 s.
    two.simLatency = 5.0;
    one.sendRaw(datagram("late").get(), two.address);
    EXPECT_EQ(two.receive(), nullptr);
    EXPECT_EQ(two.inQsimulated.countChildren(), 1);
    advance(4.0);
    EXPECT_EQ(two.receive(), nullptr);
    advance(1.1);
    Packet* got = two.receive();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(textOf(got), "late");
    EXPECT_NE(got, &two.receivePacket); // a held-back copy, now the caller's
    two.releasePacket(got);
    EXPECT_EQ(two.receive(), nullptr);
}

TEST_F(NetTest, JitterReordersButDeliversEverything)
{
    // A fixed seed makes the jitter delays, and so the order checked at the end, the same on each
    // run.
    seedSharedRandom(12345);
    NetConnection one(NetAddress(LOOPBACK, 0)), two(NetAddress(LOOPBACK, 0));
    two.simJitter = 1.0;
    for (int i = 0; i < 20; ++i)
        one.sendRaw(datagram(std::to_string(i)).get(), two.address);
    std::vector<int> order;
    // Thirteen polls 0.1 s apart cover 1.2 s of game clock, longer than the one second of jitter,
    // so every datagram is out by the end.
    for (int step = 0; step <= 12; ++step)
    {
        while (Packet* got = two.receive())
        {
            order.push_back(std::stoi(textOf(got)));
            two.releasePacket(got);
        }
        advance(0.1);
    }
    ASSERT_EQ(order.size(), 20u);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sorted[size_t(i)], i);
    // Delivery in sending order would mean the jitter had no effect.
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(NetTest, StatisticsFollowTheClockWithoutGaps)
{
    NetConnection one(NetAddress(LOOPBACK, 0));
    NetStatsBucket* first = one.getCurrentStats();
    first->bytesOut = 10;
    EXPECT_EQ(one.getCurrentStats(), first); // the same second
    advance(3.5);
    // After a silence the records catch up one second a call.
    NetStatsBucket* second = one.getCurrentStats();
    // Each call closes the current one-second record and opens the next from its end, so a 3.5
    // second gap takes several calls to reach the present.
    EXPECT_EQ(second->startTime, first->endTime);
    // The first record's 10 bytes reach the total once that record is closed.
    EXPECT_EQ(one.statsTotal.bytesOut, 10);
    NetStatsBucket* third = one.getCurrentStats();
    NetStatsBucket* fourth = one.getCurrentStats();
    NetStatsBucket* current = one.getCurrentStats();
    EXPECT_EQ(third->startTime, second->endTime);
    EXPECT_EQ(fourth->startTime, third->endTime);
    EXPECT_LE(current->startTime, now());
    EXPECT_GE(current->endTime, now());
    // Once caught up, calls within the same second return the same record.
    EXPECT_EQ(one.getCurrentStats(), current);

    // The history reaches back ten seconds: at most 11 records.
    for (int i = 0; i < 30; ++i)
    {
        // Each one-second step opens a new record while the history is trimmed to ten seconds
        // back.
        advance(1.0);
        one.getCurrentStats()->packetsOut = 1;
    }
    EXPECT_LE(one.statsHistory.countChildren(), 11);
    EXPECT_GE(one.statsHistory.countChildren(), 10);
    const NetStatsBucket* oldest = static_cast<NetStatsBucket*>(one.statsHistory.firstChild);
    // The 1e-9 allows for rounding in the start times.
    EXPECT_GE(oldest->startTime, one.getCurrentStats()->startTime - 10.0 - 1e-9);
}

TEST(NetStatsBucket, AddsAndClears)
{
    // A record starts at the given time and lasts one second: 2.0 to 3.0.
    NetStatsBucket a(2.0), b(3.0);
    EXPECT_EQ(a.endTime, 3.0);
    EXPECT_EQ(a.duration, 1.0);
    b.packetsIn = 2;
    b.resends = 3;
    b.commandCounts[3] = 4;
    // Adding b twice doubles its counts, 2 to 4, 3 to 6 and 4 to 8; clear then sets them back to
    // zero.
    a.add(b);
    a.add(b);
    EXPECT_EQ(a.packetsIn, 4);
    EXPECT_EQ(a.resends, 6);
    EXPECT_EQ(a.commandCounts[3], 8);
    a.clear();
    EXPECT_EQ(a.packetsIn, 0);
    EXPECT_EQ(a.commandCounts[3], 0);
}
