/*
 * Moves whole datagrams between Packets and either a non-blocking UDP socket or IxoNetwork's
 * emulated loopback queue, and keeps per-second traffic records. receive is built on receiveRaw.
 * Each raw datagram first passes the loss draw. It is then either returned at once or copied into
 * inQsimulated with a release time, and a held copy comes out once the engine clock reaches that
 * time. receiveRaw and sendRaw both charge the record from getCurrentStats, which rolls records
 * forward as time passes; drawGraph reads those records back.
 */
#include "NetConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ChildIterator.h"
#include "ErrorManager.h"
#include "FontQuad.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoNetwork.h"
#include "Logger.h"
#include "ScreenRect.h"
#include "SharedRandom.h"
#include "TimeKeeper.h"
#include "VertexBuffer.h"
#include "WideString.h"

namespace
{
const uint32_t GRAPH_YELLOW = 0xFF00FFFFu; // bytes FF FF 00 FF

IxoNetwork* network()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->network : nullptr;
}

// A fraction in [0, 1) from the program's one generator.
double drawFraction()
{
    return sharedRandom() / 65536.0;
}
}

NetConnection::NetConnection(const NetAddress& address)
    : address(address), statsTotal(0.0), historyLength(10.0), bEmulated(false), bBound(false),
      receivePacket(Packet::FLAG_NETWORK, Packet::DEFAULT_CAPACITY), simLatency(0.0), simJitter(0.0),
      simLoss(0.0), wsaSocket(-1)
{
    IxoNetwork* net = network();
    if (address.getAddress() == 0x7F000001u && net && net->bEmulateLocalhost)
    {
        bEmulated = true;
        bBound = true;
        this->address.setPort(net->nextEmulatedPort());
        LOG_FUNCTION(L"NetConnection", L"Creating emulated localhost connection: %s.",
                     this->address.toString().c_str());
    }
    else
    {
        wsaSocket = socket(AF_INET, SOCK_DGRAM, 0);
        if (wsaSocket < 0)
            ASSERTION_FAILED(IxoNetwork::getErrorText(errno), L"SOCKET_ERROR");
        // Non-blocking, so that receiveRaw returns at once when nothing waits instead of stalling
        // the main thread.
        fcntl(wsaSocket, F_SETFL, fcntl(wsaSocket, F_GETFL, 0) | O_NONBLOCK);
        int receiveBuffer = Packet::DEFAULT_CAPACITY;
        // Asks the platform for a receive buffer as large as one full Packet.
        setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        int allowBroadcasting = 1;
        // SO_BROADCAST lets sendRaw reach a broadcast destination; without it such sends fail.
        if (setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, &allowBroadcasting, sizeof(int)) != 0)
            ASSERTION_FAILED(IxoNetwork::getErrorText(errno),
                             L"setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, (char*) &allowBroadcasting, "
                             L"sizeof(int))");
        LOG_FUNCTION(L"NetConnection", L"Binding to address: %s.", this->address.toString().c_str());
        if (bind(wsaSocket, this->address.getSockAddr(), NetAddress::getSockAddrSize()) != 0)
        {
            // Another program may hold the port: the caller decides what that means.
            LOG_FUNCTION(L"NetConnection", L"WARNING: bind() failed with error %s.",
                         IxoNetwork::getErrorText(errno).c_str());
            close(wsaSocket);
            wsaSocket = -1;
        }
        else
        {
            socklen_t length = NetAddress::getSockAddrSize();
            // Reads back what was actually bound, so a requested port 0 becomes the port the
            // platform chose.
            getsockname(wsaSocket, this->address.getSockAddr(), &length);
            bBound = true;
            LOG_FUNCTION(L"NetConnection", L"Bound to address: %s.", this->address.toString().c_str());
        }
    }
    LOG_FUNCTION(L"NetConnection", L"Done.");
}

NetConnection::~NetConnection()
{
    if (bEmulated)
    {
        // An emulated connection has no socket; IxoNetwork gets its address instead, so that
        // datagrams queued for it are flushed.
        if (IxoNetwork* net = network())
            net->flushEmulatedPackets(address);
    }
    else if (wsaSocket >= 0)
    {
        close(wsaSocket);
    }
    // Held-back copies and statistics records are owned here and released with the connection.
    inQsimulated.releaseAllChildren();
    statsHistory.releaseAllChildren();
}

Packet* NetConnection::receiveRaw()
{
    // Rewinding and switching to reading lets the caller's do-calls parse from the datagram's
    // first byte.
    receivePacket.rewind();
    receivePacket.bWriting = false;
    int32_t length = 0;
    if (bEmulated)
    {
        IxoNetwork* net = network();
        if (!net || !net->receiveEmulatedPacket(address, receivePacket.buffer, receivePacket.capacity, length,
                                                receivePacket.address))
            return nullptr;
    }
    else
    {
        if (wsaSocket < 0)
            return nullptr;
        socklen_t fromLength = NetAddress::getSockAddrSize();
        const ssize_t got =
            recvfrom(wsaSocket, receivePacket.buffer, static_cast<size_t>(receivePacket.capacity), 0,
                     receivePacket.address.getSockAddr(), &fromLength);
        if (got < 0)
        {
            // EAGAIN and EWOULDBLOCK only mean that nothing waits on the non-blocking socket;
            // these and ECONNRESET give null without a log line.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ECONNRESET)
                LOG_FUNCTION(L"receiveRaw", L"WARNING: recvfrom() failed with error %s.",
                             IxoNetwork::getErrorText(errno).c_str());
            return nullptr;
        }
        length = static_cast<int32_t>(got);
    }
    receivePacket.size = length;
    receivePacket.time = getGameTime();
    NetStatsBucket* stats = getCurrentStats();
    ++stats->packetsIn;
    // Each datagram is charged HEADER_BYTES extra: a 100-byte payload counts as 128 bytes.
    stats->bytesIn += length + HEADER_BYTES;
    return &receivePacket;
}

Packet* NetConnection::receive()
{
    while (Packet* datagram = receiveRaw())
    {
        // drawFraction lies in [0, 1), so simLoss 0 never drops and simLoss 1 always does; a
        // dropped datagram ends this call with null.
        if (simLoss > drawFraction())
        {
            ++getCurrentStats()->packetsLost;
            return nullptr;
        }
        if (simLatency == 0.0 && simJitter == 0.0)
            return datagram;
        Packet* copy = datagram->extract(datagram->size);
        // An arrival at 10.0 with latency 0.1 and jitter 0.05 gets a release time between 10.1 and
        // 10.15.
        copy->time = datagram->time + simLatency + simJitter * drawFraction();
        inQsimulated.appendChild(copy);
    }
    const double now = getGameTime();
    // Copies are scanned in arrival order and the first whose time has come is returned, so jitter
    // can let a later datagram overtake an earlier one.
    ChildIterator it(&inQsimulated, ChildIterator::INCLUDE_SKIPPED);
    for (it.next(); !it.bDone; it.next())
    {
        Packet* held = static_cast<Packet*>(it.current);
        if (held->time <= now)
        {
            inQsimulated.removeChild(held);
            return held;
        }
    }
    return nullptr;
}

void NetConnection::releasePacket(Packet* packet)
{
    if (packet && packet != &receivePacket)
        delete packet;
}

void NetConnection::sendRaw(Packet* packet, const NetAddress& destination)
{
    // The send time stamped here is what NetHost compares against the ping before it sends a
    // stored datagram again.
    packet->time = getGameTime();
    const int32_t used = packet->getUsedBytes();
    if (bEmulated)
    {
        if (IxoNetwork* net = network())
            net->queueEmulatedPacket(address, destination, packet->buffer, used);
    }
    else if (wsaSocket >= 0)
    {
        if (sendto(wsaSocket, packet->buffer, static_cast<size_t>(used), 0, destination.getSockAddr(),
                   NetAddress::getSockAddrSize()) < 0)
            LOG_FUNCTION(L"sendRaw", L"WARNING: sendto() failed with error %s.",
                         IxoNetwork::getErrorText(errno).c_str());
    }
    // Statistics are charged whether or not a socket or IxoNetwork took the datagram.
    NetStatsBucket* stats = getCurrentStats();
    ++stats->packetsOut;
    stats->bytesOut += used + HEADER_BYTES;
}

NetStatsBucket* NetConnection::getCurrentStats()
{
    const double now = getGameTime();
    NetStatsBucket* newest = static_cast<NetStatsBucket*>(statsHistory.lastChild);
    if (!newest)
        return static_cast<NetStatsBucket*>(statsHistory.appendChild(new NetStatsBucket(now)));
    if (now <= newest->endTime)
        return newest;
    // One record a call: after a silence the records catch up with the clock second by second,
    // so that they follow each other without gaps.
    statsTotal.add(*newest);
    NetStatsBucket* opened = new NetStatsBucket(newest->endTime);
    statsHistory.appendChild(opened);
    NetStatsBucket* oldest = static_cast<NetStatsBucket*>(statsHistory.firstChild);
    // With historyLength 10, opening a record at 12 releases one that starts at 1 (12 - 10 > 1);
    // at most one old record goes per call.
    if (opened->startTime - historyLength > oldest->startTime)
        oldest->release();
    return opened;
}

void NetConnection::drawGraph(FontQuad* font, float x0, float y0, float x1, float y1,
                              const std::wstring& label, int32_t NetStatsBucket::*counter)
{
    const int count = statsHistory.countChildren();
    if (count < 2)
        return;
    float largest = 0.0f;
    for (BasicLink* node = statsHistory.firstChild; node; node = node->next)
        largest = std::max(largest, static_cast<float>(static_cast<NetStatsBucket*>(node)->*counter));
    // The floor keeps the scale above zero when every value is 0, so the division below stays
    // finite.
    if (largest < 0.001f)
        largest = 0.001f;
    // The 1.25 headroom puts the largest value at 80% of the height: largest 8 gives scale 10, and
    // a value of 8 plots 0.8 of the way from y1 to y0.
    const float scale = largest * 1.25f;

    Ixo* ixo = getIXO();
    if (ixo && ixo->graphics)
        ixo->graphics->resetWorldTransform();
    ScreenRect frame;
    frame.left = x0;
    frame.top = y0;
    frame.right = x1;
    frame.bottom = y1;
    frame.drawOutline(GRAPH_YELLOW);

    VertexBuffer line(count);
    int i = 0;
    float lastX = x0;
    float lastY = y1;
    int32_t lastValue = 0;
    for (BasicLink* node = statsHistory.firstChild; node; node = node->next, ++i)
    {
        const int32_t value = static_cast<NetStatsBucket*>(node)->*counter;
        Vertex& v = line.data[i];
        v.u = 0.0f;
        v.v = 0.0f;
        // The colour constant is copied as raw bytes into the vertex's four colour components,
        // starting at r.
        std::memcpy(&v.r, &GRAPH_YELLOW, 4);
        // Records are spread evenly: with 11 records, record 5 sits halfway between x0 and x1.
        v.x = x0 + static_cast<float>(i) / static_cast<float>(count - 1) * (x1 - x0);
        v.y = y1 + static_cast<float>(value) / scale * (y0 - y1);
        v.z = 0.0f;
        // The newest record is still filling: the one before it is the last whole second.
        if (i == count - 2)
        {
            lastX = v.x;
            lastY = v.y;
            lastValue = value;
        }
    }
    line.markWritten();
    line.draw(nullptr, VertexBuffer::LINE_STRIP, 0, count);

    static const uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    font->drawTextAt(lastX, lastY, 0.0f, white, 0x28, formatString(L"%d", lastValue));
    font->drawTextAt(x0, y0, 0.0f, white, 3, formatString(L"%d", static_cast<int32_t>(largest)));
    font->drawTextAt(x0, y1, 0.0f, white, 0x22, label);
}
