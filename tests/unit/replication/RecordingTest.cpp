// The recording file of network traffic: its header, the pace of playback, and what a damaged
// or foreign file does (it ends the playback; it never reads outside the file).

#include "ReplicationFixture.h"

#include "ByteOrder.h"
#include "MemoryStream.h"
#include "NetPlayback.h"
#include "NetRecorder.h"
#include "PacketBytes.h"

using namespace repl;

namespace
{
class Recording : public ReplicationTest
{
protected:
    // A recording made by the recorder: the header and packets of the given times and sizes.
    std::vector<uint8_t> record(const std::vector<std::pair<double, int32_t>>& packets,
                                uint32_t hostUID = 0xC0FFEEu)
    {
        // Each call writes a fresh file at this path in the test's home folder, then reads it back
        // whole, so the bytes are what the recorder itself produced.
        const std::string path = home.path() + "/made.net";
        {
            // The inner scope ends the recorder's life before the file is opened for reading
            // below.
            NetRecorder recorder(utf8ToWide(path));
            NetRandom random;
            // HeaderLayout seeds a second stream with 99 in the same way, so the saved state can
            // be compared word for word and as a whole.
            random.seed(99);
            recorder.writeHeader(hostUID, 0.125, random);
            for (const auto& p : packets)
            {
                Packet packet(Packet::FLAG_NETWORK);
                // Bytes 0, 1, 2 … are written one at a time, so a packet's size equals its count;
                // {10.0, 3} gives a 3-byte packet.
                for (int32_t i = 0; i < p.second; ++i)
                {
                    uint8_t b = static_cast<uint8_t>(i);
                    packet.doBytes(&b, 1);
                }
                // Playback paces packets by this time: it is the gap between times that counts,
                // not the value itself.
                packet.time = p.first;
                recorder.writePacket(&packet);
            }
        }
        std::vector<uint8_t> bytes;
        // If the file cannot be opened, the result is empty, and the size checks in the tests
        // fail.
        FILE* file = std::fopen(path.c_str(), "rb");
        int c;
        while (file && (c = std::fgetc(file)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        if (file)
            std::fclose(file);
        return bytes;
    }

    static std::unique_ptr<NetPlayback> play(const std::vector<uint8_t>& bytes)
    {
        return std::unique_ptr<NetPlayback>(
            new NetPlayback(new MemoryStream(bytes.data(), static_cast<int32_t>(bytes.size()))));
    }
};
}

TEST_F(Recording, HeaderLayout)
{
    const std::vector<uint8_t> bytes = record({});
    // 2564 = 32 name + 16 version + 4 host + 8 interval + 4 stream size + 624·4 state words + 4
    // index. The fields then lie at offsets 48, 52, 60, 64 and 2560.
    ASSERT_EQ(bytes.size(), 2564u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "BrenqWelkodemo");
    EXPECT_EQ(bytes[31], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 32)), "3.06");
    EXPECT_EQ(readLE32(bytes.data() + 48), 0xC0FFEEu);
    EXPECT_EQ(readLEDouble(bytes.data() + 52), 0.125);
    // The stored stream size equals sizeof(NetRandom), 2500, which PublishedOutputs also checks.
    EXPECT_EQ(readLE32(bytes.data() + 60), 2500u);
    NetRandom random;
    random.seed(99);
    EXPECT_EQ(readLE32(bytes.data() + 64), random.words[0]);
    EXPECT_EQ(readLE32(bytes.data() + 64 + 4 * 624), 624u);

    // A header without packets: read, and finished at once.
    auto playback = play(bytes);
    uint32_t host = 0;
    double interval = 0.0;
    NetRandom read;
    EXPECT_TRUE(playback->playbackHeader(host, interval, read));
    EXPECT_TRUE(playback->bFinished);
    EXPECT_EQ(host, 0xC0FFEEu);
    EXPECT_EQ(interval, 0.125);
    // The whole stream read back, words and index, matches the seeded one byte for byte.
    EXPECT_EQ(0, std::memcmp(&read, &random, sizeof random));

    // An empty packet is 12 bytes and plays back as an empty readable packet.
    const std::vector<uint8_t> empty = record({{1.0, 0}});
    // A packet record is an 8-byte time and a 4-byte length, then its bytes. The damage cases
    // below cut and overwrite at these offsets.
    EXPECT_EQ(empty.size(), 2564u + 12u);
    playback = play(empty);
    ASSERT_TRUE(playback->playbackHeader(host, interval, read));
    std::unique_ptr<Packet> packet(playback->nextPacket());
    ASSERT_NE(packet, nullptr);
    EXPECT_FALSE(packet->bWriting);
    EXPECT_EQ(packet->size, 0);
    EXPECT_TRUE(playback->bFinished);
}

TEST_F(Recording, PacketsComeAtTheRecordedPace)
{
    // Times 10.0, 10.5 and 12.0 should arrive 0, 0.5 and 2.0 seconds after the first.
    const std::vector<uint8_t> bytes = record({{10.0, 3}, {10.5, 4}, {12.0, 5}});
    auto playback = play(bytes);
    uint32_t host;
    double interval;
    NetRandom random;
    ASSERT_TRUE(playback->playbackHeader(host, interval, random));
    std::vector<int32_t> sizes;
    std::vector<double> at;
    const double start = now();
    // 30 steps of 0.25 s cover 7.5 s, far past the last packet at 2.0.
    for (int step = 0; step < 30 && !playback->bFinished; ++step)
    {
        if (Packet* packet = playback->nextPacket())
        {
            sizes.push_back(packet->size);
            at.push_back(now() - start);
            delete packet;
        }
        // The clock moves only between steps, and every gap is a multiple of 0.25, so each packet
        // comes on an exact step.
        advance(0.25);
    }
    EXPECT_EQ(sizes, (std::vector<int32_t>{3, 4, 5}));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.0, 0.01);
    EXPECT_NEAR(at[1], 0.5, 0.01);
    EXPECT_NEAR(at[2], 2.0, 0.01);
}

TEST_F(Recording, DamagedOrForeignFilesEndThePlayback)
{
    // Two records of 15 and 16 bytes follow the header. Both have time 1.0, so they come without
    // any clock movement.
    const std::vector<uint8_t> good = record({{1.0, 3}, {1.0, 4}});
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        bool bHeaderRead;
        int32_t packets;
    };
    const Case cases[] = {
        {"whole", [](std::vector<uint8_t>&) {}, true, 2},
        {"another game", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, false, 0},
        {"another version", [](std::vector<uint8_t>& b) { b[35] = '7'; }, false, 0},
        {"stream size", [](std::vector<uint8_t>& b) { b[60] = 0x00; }, false, 0},
        {"index past the state", [](std::vector<uint8_t>& b) { writeLE32(b.data() + 64 + 2496, 700); }, false,
         0},
        {"no tick interval", [](std::vector<uint8_t>& b) { writeLEDouble(b.data() + 52, -1.0); }, false, 0},
        {"cut in the header", [](std::vector<uint8_t>& b) { b.resize(100); }, false, 0},
        {"cut in a time", [](std::vector<uint8_t>& b) { b.resize(2564 + 12 + 3 + 4); }, true, 1},
        {"cut in a length", [](std::vector<uint8_t>& b) { b.resize(2564 + 12 + 3 + 8 + 2); }, true, 1},
        {"cut in the bytes", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }, true, 1},
        {"length past the capacity", [](std::vector<uint8_t>& b) { writeLE32(b.data() + 2564 + 8, 0x40001); },
         true, 0},
        {"huge length", [](std::vector<uint8_t>& b) { writeLE32(b.data() + 2564 + 8, 0xFFFFFFF0u); }, true,
         0},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        auto playback = play(bytes);
        // Sentinel values that a refused header must leave unchanged.
        uint32_t host = 7;
        double interval = 0.5;
        NetRandom random;
        EXPECT_EQ(playback->playbackHeader(host, interval, random), c.bHeaderRead) << c.what;
        if (!c.bHeaderRead)
        {
            EXPECT_EQ(host, 7u) << c.what; // nothing of a bad header is taken
            EXPECT_EQ(interval, 0.5) << c.what;
        }
        int32_t packets = 0;
        for (int i = 0; i < 10 && !playback->bFinished; ++i)
            if (Packet* packet = playback->nextPacket())
            {
                ++packets;
                delete packet;
            }
        EXPECT_TRUE(playback->bFinished) << c.what;
        EXPECT_EQ(packets, c.packets) << c.what;
    }
    // This warning comes from the "another game" case.
    EXPECT_TRUE(
        logHas("playbackHeader(): WARNING: not a recording of this game (name.retrieve()==GAME_NAME)."));

    // A missing file: finished at once; the role ends its game.
    TestRole role(false);
    role.startPlayback(utf8ToWide(home.path() + "/none.net"));
    // A single frame is enough for the finished playback to end the client's game.
    frame(0.1, {&role});
    EXPECT_EQ(role.quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
    // Starting playback a second time on the same role ends the process with code 255.
    EXPECT_EXIT(role.startPlayback(utf8ToWide(home.path() + "/none.net")), ::testing::ExitedWithCode(255),
                "");
}
