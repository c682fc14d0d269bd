#ifndef ONESHOTSERVER_H
#define ONESHOTSERVER_H

// A TCP server on 127.0.0.1 for one connection: it reads the request until the client's head
// and Content-Length bytes of body have come (or a quiet spell of 3 s), records them, then sends
// its canned reply and closes, closes at once, stays silent until told to stop, or sends its
// reply and then trickles one more byte every 20 ms until told to stop (or the client is gone).
// A slow server (readPauseMs above 0) reads the request in pieces of 32 KB with that pause after
// each, a slow link as the client sees it once its socket buffers are full.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class OneShotServer
{
public:
    enum Behaviour
    {
        REPLY,
        CLOSE,
        SILENT,
        TRICKLE
    };

    OneShotServer(Behaviour behaviour, std::string reply, int readPauseMs = 0)
        : behaviour(behaviour), reply(std::move(reply)), readPauseMs(readPauseMs), stop(false)
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        if (readPauseMs > 0)
        {
            // A small window that the system does not widen: the body waits in the client's
            // buffers, not in the server's.
            int bytes = 65536;
            setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
        }
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        listen(listener, 1);
        worker = std::thread([this] { serve(); });
    }

    ~OneShotServer()
    {
        stop = true;
        if (worker.joinable())
            worker.join();
        close(listener);
    }

    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port); }

    // The request as received; valid after the client's call returned.
    std::string request()
    {
        stop = true;
        if (worker.joinable())
            worker.join();
        return received;
    }

    int port;
    double readSeconds = 0.0; // from the connection to the whole request; valid after request()

private:
    void serve()
    {
        pollfd entry = {listener, POLLIN, 0};
        while (!stop && ::poll(&entry, 1, 50) == 0)
        {
        }
        if (stop)
            return;
        int client = accept(listener, nullptr, nullptr);
        const auto accepted = std::chrono::steady_clock::now();
        readRequest(client);
        readSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - accepted).count();
        if (behaviour == REPLY)
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        else if (behaviour == SILENT)
        {
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        else if (behaviour == TRICKLE)
        {
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            while (!stop && send(client, "x", 1, MSG_NOSIGNAL) == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Closing with bytes unread would reset the connection, and a client still sending could
        // lose the reply to the reset: the rest is read until the client closes (2 s at most).
        shutdown(client, SHUT_WR);
        char rest[4096];
        for (int spell = 0; spell < 20 && !stop; ++spell)
        {
            pollfd entry = {client, POLLIN, 0};
            if (::poll(&entry, 1, 100) > 0 && recv(client, rest, sizeof rest, 0) <= 0)
                break;
        }
        close(client);
    }

    void readRequest(int client)
    {
        char buffer[65536];
        for (;;)
        {
            pollfd entry = {client, POLLIN, 0};
            // A client on a busy machine can pause between its head and its body.
            if (::poll(&entry, 1, 3000) <= 0)
                return;
            ssize_t n = recv(client, buffer, readPauseMs > 0 ? 32768 : sizeof buffer, 0);
            if (n <= 0)
                return;
            received.append(buffer, static_cast<size_t>(n));
            if (readPauseMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(readPauseMs));
            size_t headEnd = received.find("\r\n\r\n");
            if (headEnd == std::string::npos)
                continue;
            size_t length = 0;
            size_t field = received.find("Content-Length: ");
            if (field != std::string::npos && field < headEnd)
                length = std::stoul(received.substr(field + 16));
            if (received.size() >= headEnd + 4 + length)
                return;
        }
    }

    Behaviour behaviour;
    std::string reply;
    int readPauseMs;
    std::atomic<bool> stop;
    int listener;
    std::string received;
    std::thread worker;
};

#endif
