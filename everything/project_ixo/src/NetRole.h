#ifndef NETROLE_H
#define NETROLE_H

// One side of a replicated network game: a NetHost (server or client) that keeps the registry
// of replicated objects by id, writes and executes the object commands, runs on a network tick
// of its own, records or plays back the messages it executes, holds the shared random stream
// and draws a statistics overlay. While it ticks or renders it is the engine's current role
// (getCurrentRole), which the object model and RPC consult.
//
// A command message is commands back to back to its end; each is a 2-bit code (doBits) and its
// fields:
//   0 SPAWNOBJ    the class (doClassID); the object takes the next id of the reader's counter
//   1 SPAWNNAMED  the class; the id (doUInt)
//   2 COPYOBJ     the id; the object's state (IxoBase::netSerialize, or netSerializeChildren
//                 with bCopyChildrenOnly); the reader's registered children are replaced by
//                 the ones listed
//   3 RPC         the call's class (doClassID); its arguments (RPC::serializeArguments)
// Every network tick each side sends its command message to every peer, empty or not.
//
// What a peer sends is checked before anything runs. A server takes only remote calls from its
// clients, and only of calls marked callable from a client; object commands from a client are
// not executed. An unknown class or object id, a class without a factory or of the wrong kind,
// a spawn under an id already registered, or a damaged command ends the message there (what ran
// before stays); a peer whose messages fail Node::MAX_BAD_MESSAGES times is dropped. Main thread
// only.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "NetHost.h"
#include "NetRandom.h"
#include "Packet.h"

class FontQuad;
class NetPlayback;
class NetRecorder;
class RPC;

class NetRole : public NetHost
{
public:
    // Most classes the registry may hold: the call counters are indexed by class index.
    static constexpr int RPCCOUNT = 1536;
    static constexpr int FRAME_COUNTERS = 7;

    enum Command
    {
        SPAWNOBJ = 0,
        SPAWNNAMED = 1,
        COPYOBJ = 2,
        RPC_CALL = 3
    };

    enum QuitReason
    {
        QUIT_NONE = 0,
        QUIT_USER = 1,
        QUIT_DISCONNECTED = 2,
        QUIT_GAME_OVER = 3,
        QUIT_PLAYBACK_FINISHED = 4,
        QUIT_EMERGENCY = 7
    };

    NetRole(const std::wstring& gameName, double version, const std::wstring& playerName, int32_t mode,
            double tickInterval, bool bServer);
    ~NetRole() override;

    // Gives the object id (above 0) or, for 0, the next id of the counter; on a server the
    // clients are told with SPAWNOBJ unless a call that the clients run themselves is running.
    // The object with id 1 becomes the root and a child of the role.
    void registerObject(IxoBase* object, int32_t id = 0);
    void unregisterObject(IxoBase* object);
    // The registered object with that id, or null (an id from outside may name nothing).
    IxoBase* findObject(int32_t id) const;

    // The command writers; a null packet means commandPacket.
    void writeSpawn(IxoBase* object, Packet* packet = nullptr);
    void writeSpawnNamed(IxoBase* object, Packet* packet = nullptr);
    void writeCopy(IxoBase* object, Packet* packet = nullptr);
    void writeRPC(RPC* call, Packet* packet = nullptr);
    // Every registered object by ascending id: SPAWNNAMED for each, then COPYOBJ for each.
    void writeFullState(Packet* packet = nullptr);

    // Records the message when recording, then executes its commands.
    void processPacket(Packet* message) override;
    // Reads and executes one command whose code has been read; false when the message cannot
    // go on (damaged, unknown, not allowed).
    virtual bool processCommand(Packet* message, int code);

    void tick(double time, double dt) override;
    void render() override;
    // Sends commandPacket to every peer and rewinds it.
    void flush() override;
    void flushCommands();
    void discardCommands();

    void startRecording(const std::wstring& fileName);
    void stopRecording();
    void startPlayback(const std::wstring& fileName);
    // Plays back from a stream of the recording format (owned), for tests and the fuzzer.
    void startPlayback(NetPlayback* playback);

    std::wstring getQuitText() const;
    // The overlay, only while bit 0x200 of the engine's debugLevel is set.
    virtual void drawStatistics(float x, float y, float z, FontQuad* font);
    void dumpObjectMap();
    void runReplicatedHook2OnAll();

    bool bExecutesOnServer;                // a replicated call with server-side effect is running
    bool bExecutesOnClient;                // a replicated call with client-side effect is running
    IxoBase* root;                         // the object with id 1, a child of the role
    NetRandom random;                      // the game's shared random stream
    int32_t nextObjectUID;                 // id of the next object registered without one
    int32_t quitReason;                    // QuitReason
    int32_t tickStats[FRAME_COUNTERS];     // growth of the engine's frame counters in the last tick
    int32_t renderStats[FRAME_COUNTERS];   // the same for the last render
    std::map<int32_t, IxoBase*> objectMap; // registered objects; not owned
    NetRecorder* netRecorder;              // owned; recording in progress
    NetPlayback* netPlayback;              // owned; playback in progress
    Packet commandPacket;                  // commands written since the last network tick
    bool bTicked;                          // the current frame ran a network tick
    int32_t tickCount;
    double netTime;                      // seconds: the sum of the frame deltas seen
    double frameDelta;                   // seconds: the latest frame delta
    double nextTickTime;                 // netTime at which the next network tick is due
    double tickInterval;                 // seconds of one network tick
    bool bCopyChildrenOnly;              // COPYOBJ carries only the child list
    int32_t rpcCounts[RPCCOUNT];         // calls written since the last network tick, by class index
    int32_t rpcCountsLastTick[RPCCOUNT]; // the counts of the last completed tick

private:
    // Code and count of one command.
    void writeCode(Packet& packet, int code);
    Packet& target(Packet* packet) { return packet ? *packet : commandPacket; }
    // The next network tick's schedule after a frame; true when this frame runs one.
    bool advanceSchedule();
    static void readFrameCounters(int32_t counters[FRAME_COUNTERS]);
    // The counters' growth since before, into growth.
    static void storeGrowth(const int32_t before[FRAME_COUNTERS], int32_t growth[FRAME_COUNTERS]);
    // A message could not be executed: counted against its sender.
    void rejectMessage(Packet* message, const wchar_t* why);
    void makeCurrent();
    void clearCurrent();

    std::set<IxoBase*> spawned; // objects this role made for spawn commands
};

#endif
