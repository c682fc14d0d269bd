#ifndef NETFIXTURE_H
#define NETFIXTURE_H

// The networking tests' engine: no window, a logger in a private per-user folder, the game
// clock and the network part. The clock is moved forward by hand (advance) so that expiry,
// latency and statistics are tested without waiting.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Ixo.h"
#include "IxoNetwork.h"
#include "Logger.h"
#include "NetConnection.h"
#include "Packet.h"
#include "TempFolder.h"
#include "TimeKeeper.h"

class NetTest : public ::testing::Test
{
protected:
    NetTest() : homeScope("HOME", home.path().c_str())
    {
        engine = new Ixo(Ixo::WithoutParts());
        engine->logger = new Logger();
        engine->timeKeeper = new TimeKeeper();
        engine->network = new IxoNetwork();
    }
    ~NetTest() override { delete engine; }

    double now() const { return engine->timeKeeper->getTime(); }
    // Moves the game clock forward.
    void advance(double seconds) { engine->timeKeeper->discardedTime -= seconds; }

    // A datagram holding the text's bytes.
    static std::unique_ptr<Packet> datagram(const std::string& text)
    {
        std::unique_ptr<Packet> packet(new Packet(Packet::FLAG_NETWORK, 1024));
        packet->doBytes(const_cast<char*>(text.data()), static_cast<int32_t>(text.size()));
        return packet;
    }
    static std::string textOf(const Packet* packet)
    {
        return std::string(reinterpret_cast<const char*>(packet->getData()),
                           static_cast<size_t>(packet->size));
    }

    // Polls a real socket until a datagram arrives; loopback delivers at once, the deadline is
    // only there for a loaded machine.
    static Packet* receiveWithin(NetConnection& connection, double seconds = 10.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (Packet* got = connection.receive())
                return got;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nullptr;
    }

    // The log's texts after the per-line prefix; closes the log.
    std::vector<std::string> logTexts()
    {
        delete engine->logger;
        engine->logger = nullptr;
        std::vector<std::string> texts;
        FILE* file = std::fopen(
            (home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/BrenqWelkodemo.log").c_str(), "rb");
        if (!file)
            return texts;
        char line[4096];
        while (std::fgets(line, sizeof line, file))
        {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            texts.push_back(text.substr(text.find('\t') + 1));
        }
        std::fclose(file);
        return texts;
    }
    bool logHas(const std::string& text)
    {
        for (const std::string& line : logTexts())
            if (line == text)
                return true;
        return false;
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine = nullptr;
};

#endif
