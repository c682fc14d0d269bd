/*
 * Keeps one peer's reliable stream. Received fragments are sorted by sequence, released in order
 * and joined into whole messages for the host. Sent datagrams wait in outQunacked until they are
 * acknowledged or pushed out, and findUnacked finds them when asked for again. newIncoming drives
 * the receive path: insertArrived, then moveContiguous, then assemble. Packets are links of the
 * node's IxoBase lists, and deleting one also takes it off its queue, which the delete loops
 * depend on.
 */
#include "Node.h"

#include "NetConnection.h"
#include "NetHost.h"
#include "Packet.h"
#include "SharedRandom.h"
#include "TimeKeeper.h"

namespace
{
// Every link in the node's queues is a Packet, so this cast holds for any queue member.
Packet* packetAt(BasicLink* link)
{
    return static_cast<Packet*>(link);
}

// Two draws of the program's generator: the second the upper half, the first the lower.
uint32_t drawNodeUID()
{
    const uint32_t low = static_cast<uint32_t>(sharedRandom());
    const uint32_t high = static_cast<uint32_t>(sharedRandom());
    // With draws 0x1234 and then 0xABCD, the id is 0xABCD1234.
    return high << 16 | low;
}
}

Node::Node()
    : nodeUID(0), ackIn(0), sequenceIn(0), ping(0.25), lastHeard(getGameTime()), sequenceOut(0),
      lastResendRequest(0), bDiscarding(false), badMessages(0)
{
    // A data datagram begins with its sender's id, a control datagram with the magic.
    do
        nodeUID = drawNodeUID();
    while (nodeUID == NetHost::CONTROL_MAGIC);
}

Node::~Node() {}

void Node::processAck()
{
    const double now = getGameTime();
    double smallest = 1000000.0;
    // outQunacked is in sending order, so sequences rise and the loop stops at the first one above
    // ackIn.
    while (outQunacked.firstChild && packetAt(outQunacked.firstChild)->headerValue <= ackIn)
    {
        Packet* acknowledged = packetAt(outQunacked.firstChild);
        const double roundTrip = now - acknowledged->time;
        if (roundTrip < smallest)
            smallest = roundTrip;
        delete acknowledged;
    }
    // If nothing was acknowledged, smallest keeps its sentinel and ping stays unchanged.
    // Otherwise, with ping 0.25 and a smallest round trip of 0.05, ping becomes 0.9*0.25 +
    // 0.1*0.05 = 0.23.
    if (smallest < 1000000.0)
        ping = 0.9 * ping + 0.1 * smallest;
}

void Node::newIncoming(Packet* fragment, NetHost& host)
{
    insertArrived(fragment, host);
    moveContiguousAndAssemble(host);
}

void Node::insertArrived(Packet* fragment, NetHost& host)
{
    const int32_t sequence = fragment->headerValue;
    // With sequenceIn 10, sequences 11 to 266 are kept. 10 or lower was already passed on, and 267
    // or higher lies beyond the window.
    if (sequence > sequenceIn + ARRIVAL_WINDOW || sequence <= sequenceIn)
    {
        delete fragment;
        return;
    }
    // The search starts from the tail, where in-order arrivals belong. Any insertion other than
    // after the tail counts as out of order.
    for (BasicLink* link = inQarrived.lastChild; link; link = link->prev)
    {
        const int32_t waiting = packetAt(link)->headerValue;
        if (waiting == sequence)
        {
            delete fragment;
            return;
        }
        if (waiting < sequence)
        {
            if (link != inQarrived.lastChild)
                ++host.connectionStats()->outOfOrder;
            inQarrived.insertAfter(fragment, link);
            return;
        }
    }
    // The fragment is lower than every waiting one and goes first. It counts as out of order only
    // if others were waiting.
    if (inQarrived.firstChild)
        ++host.connectionStats()->outOfOrder;
    inQarrived.prependChild(fragment);
}

void Node::moveContiguous()
{
    while (inQarrived.firstChild && packetAt(inQarrived.firstChild)->headerValue == sequenceIn + 1)
    {
        inQcontiguous.appendChild(inQarrived.firstChild);
        ++sequenceIn;
        lastHeard = getGameTime();
    }
}

void Node::moveContiguousAndAssemble(NetHost& host)
{
    moveContiguous();
    assemble(host);
}

void Node::assemble(NetHost& host)
{
    while (inQcontiguous.firstChild)
    {
        // A fragment with headerBit set is followed by more of its message; a cleared headerBit
        // marks the last fragment.
        if (bDiscarding)
        {
            // The rest of an oversized message goes up to and including its last fragment.
            Packet* first = packetAt(inQcontiguous.firstChild);
            bDiscarding = first->headerBit;
            delete first;
            continue;
        }
        // The size is summed before the last fragment has arrived, so an oversized message is
        // rejected early. Its later fragments are then discarded as they come in.
        int64_t total = 0;
        BasicLink* last = nullptr;
        for (BasicLink* link = inQcontiguous.firstChild; link; link = link->next)
        {
            total += packetAt(link)->getUsedBytes();
            if (!packetAt(link)->headerBit)
            {
                last = link;
                break;
            }
        }
        if (total > MAX_MESSAGE)
        {
            bDiscarding = true;
            continue;
        }
        if (!last)
            return; // the last fragment has not arrived yet
        Packet* first = packetAt(inQcontiguous.firstChild);
        // A message of one fragment is handed on as it is, without a copy.
        if (first == last)
        {
            host.inQready.appendChild(first);
            continue;
        }
        // The buffer is sized to total so that every fragment fits, and it takes its flags from
        // the first fragment.
        Packet* message = new Packet(first->flags, static_cast<int32_t>(total));
        for (;;)
        {
            Packet* fragment = packetAt(inQcontiguous.firstChild);
            fragment->serializeInto(message);
            const bool wasLast = fragment == last;
            delete fragment;
            if (wasLast)
                break;
        }
        // The host reads the joined message from its start.
        message->rewindToRead();
        host.inQready.appendChild(message);
    }
}

void Node::queueUnacked(Packet* datagram)
{
    outQunacked.appendChild(datagram);
    // When the 1025th datagram is queued, the oldest one is dropped and can no longer be resent.
    if (outQunacked.countChildren() > MAX_UNACKED)
        delete outQunacked.firstChild;
}

// Example: sequenceIn 10, waiting 13 and 15, lastResendRequest 0. Successive calls return 11, 12
// and 14. The next call finds nothing above 14, returns 11 and resets lastResendRequest to 11, so
// the call after it gives 12.
int32_t Node::findMissingSequence()
{
    // With nothing waiting, the result is 0 and lastResendRequest is left as it is.
    if (!inQarrived.firstChild)
        return 0;
    int32_t firstMissing = 0;
    int32_t expected = sequenceIn + 1;
    for (BasicLink* link = inQarrived.firstChild; link; link = link->next)
    {
        const int32_t sequence = packetAt(link)->headerValue;
        for (; expected < sequence; ++expected)
        {
            if (firstMissing == 0)
                firstMissing = expected;
            if (expected > lastResendRequest)
            {
                lastResendRequest = expected;
                return expected;
            }
        }
        expected = sequence + 1;
    }
    lastResendRequest = firstMissing;
    return firstMissing;
}

Packet* Node::findUnacked(int32_t sequence)
{
    for (BasicLink* link = outQunacked.firstChild; link; link = link->next)
        if (packetAt(link)->headerValue == sequence)
            return packetAt(link);
    return nullptr;
}
