/*
 * Runs connection handshakes and sequenced, checksummed messaging with a list of peer Nodes over
 * one NetConnection. Every datagram sent here starts with four little-endian bytes. CONTROL_MAGIC
 * marks a control datagram (CONNECT, ACCEPT, REFUSE, DISCONNECT). Anything else is the sender's id
 * on a data datagram holding a header, an ack and items: resend requests, or CRC-checked fragments
 * handed to the Node. service drains the connection through serviceInPacket, runs each message
 * waiting in inQready through processPacket, then drops peers silent longer than timeout; the
 * hooks onNodeConnected, onNodeRemoved, processPacket, onRefused and flush do nothing here.
 */
#include "NetHost.h"

#include <cstdarg>

#include "ByteOrder.h"
#include "ChildIterator.h"
#include "Console.h"
#include "Ixo.h"
#include "Language.h"
#include "Logger.h"
#include "NetConnection.h"
#include "NetStatsBucket.h"
#include "Node.h"
#include "TimeKeeper.h"
#include "WideString.h"

namespace
{
const wchar_t* const MIN_VERSION_TEXT = L"0.00"; // the lowest version taken, as the texts show it

// The current language's text; empty while the engine has no language.
std::wstring hostText(int id)
{
    Ixo* ixo = getIXO();
    // A currentLanguage below 0 counts as no language and gives empty text, so refusals can still
    // be sent.
    if (!ixo || !ixo->language || ixo->language->currentLanguage < 0)
        return std::wstring();
    return ixo->language->getText(id);
}

void doRawU32(Packet& packet, uint32_t& value)
{
    uint8_t bytes[4];
    // doBytes reads or writes by the packet's mode: when writing, value goes out as little-endian
    // bytes; when reading, the four bytes read are decoded back into value, whatever the host's
    // byte order.
    writeLE32(bytes, value);
    packet.doBytes(bytes, 4);
    value = readLE32(bytes);
}
}

NetHost::NetHost(const std::wstring& gameName, double version, const std::wstring& playerName, int32_t mode,
                 bool bServer)
    : connection(nullptr), bOwnsConnection(false), hostUID(0), mode(mode), maxNodes(0), timeout(5.0),
      bServer(bServer), chunkPacket(Packet::FLAG_NETWORK), gameName(gameName), version(version),
      playerName(playerName), bJoining(false), spareStats(new NetStatsBucket(0.0))
{
    // connection starts null and unowned, and timeout is 5 seconds. maxNodes starts at 0, so every
    // CONNECT is refused as full until it is raised. spareStats stands in for statistics while
    // there is no connection.
    LOG_FUNCTION(L"NetHost", L"Creating %s host...", bServer ? L"SERVER" : L"CLIENT");
}

NetHost::~NetHost()
{
    // Peers are told of the disconnect while the connection still exists; deleting it first would
    // leave nothing to send with.
    disconnectAll();
    if (bOwnsConnection)
        delete connection;
    connection = nullptr;
    delete spareStats;
}

void NetHost::onNodeConnected(Node*) {}

void NetHost::onNodeRemoved(Node*) {}

void NetHost::processPacket(Packet*) {}

void NetHost::onRefused(const std::wstring&) {}

void NetHost::flush() {}

NetStatsBucket* NetHost::connectionStats()
{
    // Never null: callers may count into the result even before a connection is attached.
    return connection ? connection->getCurrentStats() : spareStats;
}

void NetHost::console(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::wstring message = formatStringV(format, args);
    va_end(args);
    Console::print(L"%s %s |   %s", bServer ? L"S      " : L"     C ", L"serviceInPacketSpecial",
                   message.c_str());
}

Packet* NetHost::controlPacket(uint32_t type)
{
    // The largest control datagram is a REFUSE: the header and one string below 1024 bytes.
    Packet* packet = new Packet(Packet::FLAG_NETWORK, CONTROL_CAPACITY);
    // Control header: CONTROL_MAGIC, then the type, each as four raw little-endian bytes.
    uint32_t magic = CONTROL_MAGIC;
    doRawU32(*packet, magic);
    doRawU32(*packet, type);
    return packet;
}

void NetHost::sendControl(Packet* packet, const NetAddress& to)
{
    if (connection)
        connection->sendRaw(packet, to);
    // The packet is deleted whether or not it was sent, so callers must not touch it afterwards.
    delete packet;
}

void NetHost::sendConnect(const NetAddress& to)
{
    Packet* packet = controlPacket(CONNECT);
    packet->doUString(gameName, GAME_NAME_LENGTH);
    packet->doDoubleAsFloat(version);
    packet->doUString(playerName, PLAYER_NAME_LENGTH);
    // Remembering the address and setting bJoining is what lets only this server's ACCEPT through.
    joinAddress = to;
    bJoining = true;
    sendControl(packet, to);
}

void NetHost::sendAccept(Node* node)
{
    Packet* packet = controlPacket(ACCEPT);
    packet->doUString(gameName, GAME_NAME_LENGTH);
    packet->doDoubleAsFloat(version);
    // The server's own id goes first, then the peer's; the ACCEPT handler reads them in that order
    // as serverUID and assignedUID.
    doRawU32(*packet, hostUID);
    doRawU32(*packet, node->nodeUID);
    sendControl(packet, node->address);
}

void NetHost::sendRefuse(const NetAddress& to, const std::wstring& message)
{
    Packet* packet = controlPacket(REFUSE);
    std::wstring text = message;
    packet->doUString(text);
    sendControl(packet, to);
}

void NetHost::sendDisconnect(Node* node)
{
    Packet* packet = controlPacket(DISCONNECT);
    doRawU32(*packet, hostUID);
    sendControl(packet, node->address);
}

Node* NetHost::addNode(Packet* from, const std::wstring& name)
{
    // flush runs before the new Node joins the list.
    flush();
    Node* node = new Node();
    nodes.appendChild(node);
    node->address = from->address;
    const std::wstring base = name.empty() ? L"Anonymous" : name;
    std::wstring candidate = base;
    // Names are made unique with suffixes: if "Ann" and "Ann-1" exist, the new peer is "Ann-2";
    // after NAME_SUFFIXES tries, the last name tried is kept.
    for (int32_t suffix = 1; hasNodeNamed(candidate) && suffix <= NAME_SUFFIXES; ++suffix)
        candidate = formatString(L"%s-%d", base.c_str(), suffix);
    node->name = candidate;
    return node;
}

void NetHost::dropNode(Node* node)
{
    // The hook runs while the node and its queued messages still exist; those messages are then
    // released, so service never runs one whose node is deleted.
    onNodeRemoved(node);
    ChildIterator it(&inQready, ChildIterator::INCLUDE_SKIPPED);
    for (it.next(); !it.bDone; it.next())
        if (static_cast<Packet*>(it.current)->node == node)
            it.current->release();
    delete node;
}

void NetHost::removeNode(Node* node, bool notify)
{
    // Notifies first, because sendDisconnect needs the node's address.
    if (notify)
        sendDisconnect(node);
    dropNode(node);
}

void NetHost::disconnectAll()
{
    while (Node* node = static_cast<Node*>(nodes.firstChild))
        removeNode(node, true);
}

void NetHost::service()
{
    if (connection)
    {
        // Every datagram goes back through releasePacket after handling, whether it is
        // receivePacket or a held-back copy.
        while (Packet* datagram = connection->receive())
        {
            serviceInPacket(datagram);
            connection->releasePacket(datagram);
        }
    }

    // Each message leaves the queue before it runs, so that whatever it causes (a peer removed
    // with its waiting messages) never touches it.
    while (Packet* message = static_cast<Packet*>(inQready.firstChild))
    {
        inQready.removeChild(message);
        processPacket(message);
        Node* sender = message->node;
        delete message;
        if (sender && sender->badMessages >= Node::MAX_BAD_MESSAGES)
        {
            LOG_FUNCTION(L"service", L"WARNING: dropping %s, whose messages cannot be executed.",
                         sender->address.toString().c_str());
            removeNode(sender, true);
        }
    }

    const double now = getGameTime();
    ChildIterator it(&nodes, ChildIterator::INCLUDE_SKIPPED);
    for (it.next(); !it.bDone; it.next())
    {
        Node* node = static_cast<Node*>(it.current);
        // With timeout 5, a node last heard at 100.0 is dropped on the first service after 105.0,
        // and no DISCONNECT is sent.
        if (now > node->lastHeard + timeout)
            dropNode(node);
    }
}

void NetHost::serviceInPacket(Packet* datagram)
{
    // Fewer than four bytes cannot hold the magic or a sender id, so the datagram is ignored.
    if (datagram->bytesLeft() < 4)
        return;
    uint32_t first = 0;
    doRawU32(*datagram, first);
    if (first == CONTROL_MAGIC)
        serviceInPacketSpecial(datagram);
    else
        serviceInPacketNormal(datagram, first);
}

bool NetHost::isCompatible(const std::wstring& otherName) const
{
    // The other game name must contain a fixed name fragment, and both names must agree on
    // containing "demo", so a demo build and a full build never pair.
    const bool otherDemo = otherName.find(L"demo") != std::wstring::npos;
    const bool ownDemo = gameName.find(L"demo") != std::wstring::npos;
    return otherName.find(L"Brenq") != std::wstring::npos && otherDemo == ownDemo;
}

void NetHost::serviceInPacketSpecial(Packet* datagram)
{
    if (datagram->bytesLeft() < 4)
        return;
    uint32_t type = 0;
    doRawU32(*datagram, type);
    const NetAddress& sender = datagram->address;
    const std::wstring senderText = sender.toString();
    // Parsed from the same text the refusal messages show, so the test and the message agree.
    const double minimumVersion = parseDouble(MIN_VERSION_TEXT);

    if (type == CONNECT)
    {
        if (!bServer)
            return;
        console(L"New Connect attempt from %s", senderText.c_str());
        // A second CONNECT from an address already known gets no answer.
        if (findNodeByAddress(sender))
        {
            console(L"%s already exists", senderText.c_str());
            return;
        }
        // In MODE_SINGLE_PEER, countNodes is 1 even with no node, so maxNodes must be above 1
        // there for any CONNECT to pass.
        if (maxNodes <= countNodes())
        {
            console(L"Sending FULL to %s", senderText.c_str());
            sendRefuse(sender, hostText(TXT_ERRORSERVERISFULL));
            return;
        }
        std::wstring clientGame;
        datagram->doUString(clientGame, GAME_NAME_LENGTH);
        if (datagram->bBad)
            return; // cut short or damaged: not worth an answer
        if (!isCompatible(clientGame))
        {
            sendRefuse(sender, hostText(TXT_ERRORINCOMPATIBLEGAME));
            return;
        }
        double clientVersion = 0.0;
        datagram->doDoubleAsFloat(clientVersion);
        if (datagram->bBad)
            return;
        // The 0.001 tolerance absorbs the float round trip: a minimum of 1.1 against a received
        // 1.0999999 still passes.
        if (minimumVersion > clientVersion + 0.001)
        {
            sendRefuse(sender, formatString(hostText(TXT_ERRORMINVERSIONCLIENT).c_str(), MIN_VERSION_TEXT,
                                            clientVersion));
            return;
        }
        std::wstring clientPlayer;
        datagram->doUString(clientPlayer, PLAYER_NAME_LENGTH);
        if (datagram->bBad)
            return;
        console(L"Accepting connection...");
        // The ACCEPT goes out before onNodeConnected runs, so the hook sees a peer that is already
        // accepted.
        Node* node = addNode(datagram, clientPlayer);
        sendAccept(node);
        console(L"Done.");
        onNodeConnected(node);
    }
    else if (type == ACCEPT)
    {
        if (bServer)
            return;
        console(L"Connection acccepted by %s", senderText.c_str());
        // Only the server we asked, and only while we wait for its answer: anyone else could
        // otherwise make itself our server.
        if (!bJoining || sender != joinAddress)
            return;
        // The same capacity and duplicate tests as on the server apply before the handshake
        // completes.
        if (maxNodes <= countNodes())
            return;
        if (findNodeByAddress(sender))
        {
            LOG_FUNCTION(L"serviceInPacketSpecial", L"%s already exists", senderText.c_str());
            return;
        }
        std::wstring serverGame;
        datagram->doUString(serverGame, GAME_NAME_LENGTH);
        if (datagram->bBad)
            return;
        if (!isCompatible(serverGame))
        {
            sendRefuse(sender, hostText(TXT_ERRORINCOMPATIBLEGAME));
            return;
        }
        double serverVersion = 0.0;
        datagram->doDoubleAsFloat(serverVersion);
        if (datagram->bBad)
            return;
        if (minimumVersion > serverVersion + 0.001)
        {
            onRefused(
                formatString(hostText(TXT_ERRORMINVERSIONSERVER).c_str(), MIN_VERSION_TEXT, serverVersion));
            return;
        }
        uint32_t serverUID = 0;
        uint32_t assignedUID = 0;
        doRawU32(*datagram, serverUID);
        doRawU32(*datagram, assignedUID);
        // Our id heads every data datagram, so it must not read as the control magic.
        if (datagram->bBad || assignedUID == CONTROL_MAGIC)
            return;
        // The server becomes a Node named ServerPlayer under its own id, and hostUID takes the id
        // it assigned; clearing bJoining stops any later ACCEPT from being taken.
        Node* node = addNode(datagram, L"ServerPlayer");
        node->nodeUID = serverUID;
        hostUID = assignedUID;
        bJoining = false;
        onNodeConnected(node);
    }
    else if (type == REFUSE)
    {
        std::wstring message;
        datagram->doUString(message);
        // A refusal string that is cut short is ignored rather than shown.
        if (!datagram->bBad)
            onRefused(message);
    }
    else if (type == DISCONNECT)
    {
        LOG_FUNCTION(L"serviceInPacketSpecial", L"%s: New DISCONNECT notify from %s",
                     bServer ? L"SERVER" : L"CLIENT", senderText.c_str());
        if (datagram->bytesLeft() < 4)
            return;
        uint32_t senderUID = 0;
        doRawU32(*datagram, senderUID);
        // The peer must match both id and IP address (not port); notify is false, so no DISCONNECT
        // goes back.
        if (Node* node = findNode(senderUID, &sender))
            removeNode(node, false);
    }
}

void NetHost::serviceInPacketNormal(Packet* datagram, uint32_t senderId)
{
    // Only the IP is matched, so a peer whose port changed is still found; its stored port then
    // follows the datagram's.
    Node* node = findNode(senderId, &datagram->address);
    datagram->node = node;
    if (!node)
        return;
    node->address.setPort(datagram->address.getPort());

    datagram->doHeader();
    // A header value not above sequenceIn is a repeat or a late arrival, and the whole datagram is
    // discarded.
    if (datagram->bBad || datagram->headerValue <= node->sequenceIn)
        return;
    int32_t ack = 0;
    datagram->doUInt(ack);
    if (datagram->bBad)
        return;
    node->ackIn = ack;
    node->processAck();

    bool resendServed = false;
    // Items follow until the datagram ends: a false flag starts a resend request (one sequence
    // number), a true flag a fragment (length, CRC, bytes).
    while (datagram->bytesLeft() > 0 && !datagram->bBad)
    {
        bool isData = false;
        datagram->doBool(isData);
        if (!isData)
        {
            ++connectionStats()->resendRequests;
            int32_t sequence = 0;
            datagram->doUInt(sequence);
            if (datagram->bBad || resendServed)
                continue;
            // A conforming datagram carries one request; serving more would let a peer make us
            // send our whole backlog for one small datagram.
            resendServed = true;
            Packet* stored = node->findUnacked(sequence);
            // A stored datagram is resent only 1.1 pings after its last send: with ping 0.2, one
            // sent at 10.0 can go again after 10.22, and sendRaw restamps it, so the wait starts
            // over.
            if (stored && connection && getGameTime() > stored->time + 1.1 * node->ping)
            {
                connection->sendRaw(stored, node->address);
                ++connectionStats()->resends;
            }
            continue;
        }
        int32_t length = 0;
        uint32_t crc = 0;
        datagram->doUInt(length);
        doRawU32(*datagram, crc);
        // A length outside the remaining bytes ends processing of the whole datagram, not just
        // this item.
        if (datagram->bBad || length < 0 || length > datagram->bytesLeft())
            return;
        Packet* fragment = datagram->extract(length);
        if (fragment->getCRC(0, length) == crc)
        {
            node->newIncoming(fragment, *this);
        }
        else
        {
            LOG_FUNCTION(L"serviceInPacketNormal",
                         L"WARNING: received corrupt packet contents (from=%s, sequence=%d)",
                         datagram->address.toString().c_str(), datagram->headerValue);
            delete fragment;
        }
    }
}

int32_t NetHost::countNodes() const
{
    return mode == MODE_SINGLE_PEER ? 1 : nodes.countChildren();
}

Node* NetHost::findNodeByAddress(const NetAddress& address) const
{
    for (BasicLink* link = nodes.firstChild; link; link = link->next)
        if (static_cast<Node*>(link)->address == address)
            return static_cast<Node*>(link);
    return nullptr;
}

Node* NetHost::findNodeByUID(uint32_t id) const
{
    return findNode(id, nullptr);
}

Node* NetHost::findNode(uint32_t id, const NetAddress* address) const
{
    for (BasicLink* link = nodes.firstChild; link; link = link->next)
    {
        Node* node = static_cast<Node*>(link);
        // IP only, ports ignored; a null address matches any.
        if (node->nodeUID == id && (!address || node->address.getAddress() == address->getAddress()))
            return node;
    }
    return nullptr;
}

bool NetHost::hasNodeNamed(const std::wstring& name) const
{
    for (BasicLink* link = nodes.firstChild; link; link = link->next)
        if (static_cast<Node*>(link)->name == name)
            return true;
    return false;
}

void NetHost::send(Packet* message, Node* peer)
{
    const int32_t n = message->getUsedBytes();
    // With n below FRAGMENT_BYTES the chunk is n + 1, and one datagram carries everything. When n
    // / FRAGMENT_BYTES is 1, the chunk is n / 2 + 1, so n = 1000 goes as 501 and 499 bytes.
    const int32_t chunk = n / (n / FRAGMENT_BYTES + 1) + 1;
    int32_t offset = 0;
    // Because of the do-while, even an empty message sends one chunk of length 0.
    do
    {
        sendChunk(message, peer, offset, chunk);
        offset += chunk;
    } while (offset < n);
}

void NetHost::sendToAll(Packet* message)
{
    for (BasicLink* link = nodes.firstChild; link; link = link->next)
        send(message, static_cast<Node*>(link));
}

void NetHost::sendChunk(Packet* message, Node* peer, int32_t offset, int32_t length)
{
    const int32_t n = message->getUsedBytes();
    chunkPacket.headerBit = true;
    // headerBit marks that more chunks follow; the last chunk clears it and shrinks to the bytes
    // left.
    if (offset + length >= n)
    {
        chunkPacket.headerBit = false;
        length = n - offset;
    }
    // chunkPacket is reused for every chunk, so it is rewound and put in writing mode each time.
    chunkPacket.rewind();
    chunkPacket.bWriting = true;
    doRawU32(chunkPacket, hostUID);
    // Every chunk takes its own sequence number and carries sequenceIn as its ack.
    chunkPacket.headerValue = ++peer->sequenceOut;
    chunkPacket.doHeader();
    int32_t ack = peer->sequenceIn;
    chunkPacket.doUInt(ack);
    // A resend request rides only in the first chunk, and only when findMissingSequence gives a
    // sequence above 0.
    if (offset == 0)
    {
        int32_t missing = peer->findMissingSequence();
        if (missing > 0)
        {
            bool request = false;
            chunkPacket.doBool(request);
            chunkPacket.doUInt(missing);
        }
    }
    bool data = true;
    chunkPacket.doBool(data);
    chunkPacket.doUInt(length);
    uint32_t crc = message->getCRC(offset, length);
    doRawU32(chunkPacket, crc);
    Packet* datagram = chunkPacket.concat(message, offset, length);
    datagram->time = getGameTime(); // sendRaw stamps it again; kept for the round trip
    if (connection)
        connection->sendRaw(datagram, peer->address);
    // The datagram stays queued on the peer as unacknowledged, which is where findUnacked finds it
    // for a resend.
    peer->queueUnacked(datagram);
}
