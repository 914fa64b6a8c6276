#pragma once
// The framework's records are slot arrays held in named globals. Slot numbers
// are fixed and shared by every layer that reads or writes a record; name
// them with these constants, never with bare numbers. This file holds the
// named globals, QV_SYSMEM, the server record and the circuit runtime's own
// records; each layer above keeps its records' slots in its own slots.h.
// A record's slots are one enum, Slot, in a namespace named for the record
// (with kSlots, its length, where a record is made by its length); the codes
// a slot holds stand beside it as constants.
#include <string_view>

namespace fw {

// Named globals that QV_ON creates, in the order it creates them.
namespace global {
inline constexpr std::string_view kVisible = "QV_VISIBLE";
inline constexpr std::string_view kServers = "QV_SERVERS";
inline constexpr std::string_view kCurrentServer = "QV_AS";
inline constexpr std::string_view kFlag = "QV_FLAG";
inline constexpr std::string_view kFlag2 = "QV_FLAG2";
inline constexpr std::string_view kFlag3 = "QV_FLAG3";
inline constexpr std::string_view kCodeRegistry = "QV_RESISTANCES";
inline constexpr std::string_view kAtoms = "QV_ATOMS";
inline constexpr std::string_view kShells = "QV_SHELLS";
inline constexpr std::string_view kSubshells = "QV_SUBSHELLS";
inline constexpr std::string_view kElectrons = "QV_VARS";
inline constexpr std::string_view kVessels = "QV_VESSELS";
inline constexpr std::string_view kVesselAtoms = "QV_VSATOMS";
inline constexpr std::string_view kReactions = "QV_REACTIONS";
inline constexpr std::string_view kReactionItems = "QV_RITEMS";
inline constexpr std::string_view kCircuits = "QV_CIRCUITS";
inline constexpr std::string_view kBranches = "QV_BRANCHES";
inline constexpr std::string_view kResistances = "QV_RES";
inline constexpr std::string_view kVetoes = "QV_VETOS";
inline constexpr std::string_view kChannels = "QV_CHANNELS";
inline constexpr std::string_view kConnections = "QV_CONNECTIONS";
inline constexpr std::string_view kSysMem = "QV_SYSMEM";
inline constexpr std::string_view kSystemEvents = "QV_SSSYS";
inline constexpr std::string_view kNetworks = "QV_NETS";
inline constexpr std::string_view kDataFiles = "QV_VDFSA";
inline constexpr std::string_view kAreas = "QV_AREAS";
inline constexpr std::string_view kIdle = "QV_IDLE";
inline constexpr std::string_view kClasses = "QV_CLASSES";
inline constexpr std::string_view kObjects = "QV_OBJECTS";
inline constexpr std::string_view kSocketAddresses = "QV_SAP";
inline constexpr std::string_view kBaseLines = "QV_ESRES";
inline constexpr std::string_view kGoals = "QV_ESGOAL";
inline constexpr std::string_view kSteps = "QV_ESSTEP";
}  // namespace global

// QV_SYSMEM: one record for the whole process.
namespace mem {
inline constexpr int kSelectedAtom = 1;
inline constexpr int kSelectedShell = 2;
inline constexpr int kSelectedSubshell = 3;
inline constexpr int kElementDomain = 4;
inline constexpr int kElementCursor = 5;
inline constexpr int kElementListName = 6;
inline constexpr int kDataFileName = 7;
inline constexpr int kDataFileArea = 8;
inline constexpr int kDataFileFields = 9;
inline constexpr int kDetailsAtomId = 10;
inline constexpr int kDetailsShellId = 11;
inline constexpr int kDetailsSubshellId = 12;
inline constexpr int kRecordCursor = 13;
inline constexpr int kRecordCount = 14;
inline constexpr int kDataAtomId = 15;
inline constexpr int kDataShellId = 16;
inline constexpr int kDataSubshellId = 17;
inline constexpr int kSearchResult = 18;
inline constexpr int kSearchCondition = 19;
inline constexpr int kCircuitFired = 20;
inline constexpr int kBranchFired = 21;
inline constexpr int kResistanceFired = 22;
inline constexpr int kSelectedConnection = 23;
inline constexpr int kTargetNames = 24;
inline constexpr int kPeerName = 25;
inline constexpr int kPeerType = 26;
inline constexpr int kPeerEigenvalue = 27;
inline constexpr int kMessageLevel = 28;
inline constexpr int kSharedFolder = 29;
inline constexpr int kEventsOn = 30;
inline constexpr int kNetworkType = 31;
inline constexpr int kNetworkName = 32;
inline constexpr int kRunFlag = 33;
inline constexpr int kStartupData = 34;
inline constexpr int kStartupCode = 35;
inline constexpr int kStartupVeto = 36;
inline constexpr int kStartupSuper = 37;
inline constexpr int kSavedAlias = 38;
inline constexpr int kSavedRecord = 39;
inline constexpr int kSharedTableOpen = 40;
inline constexpr int kSharedTableAlias = 41;
inline constexpr int kInsideServiceStep = 42;
inline constexpr int kBridgeOn = 43;
inline constexpr int kBridgeBound = 44;
inline constexpr int kOpenVesselAtoms = 45;
inline constexpr int kVesselAtomCursor = 46;
inline constexpr int kOpenItemsType1 = 47;
inline constexpr int kOpenItemsType2 = 48;
inline constexpr int kOpenItemsType3 = 49;
inline constexpr int kOpenItemsType4 = 50;
inline constexpr int kItemsCursorType1 = 51;
inline constexpr int kItemsCursorType2 = 52;
inline constexpr int kItemsCursorType3 = 53;
inline constexpr int kItemsCursorType4 = 54;
inline constexpr int kSlots = 54;
}  // namespace mem

// Message levels (QV_SYSMEM slot 28). Asking for kBridge sets kSharedTables
// with the socket bridge on.
namespace level {
inline constexpr int kInProcess = 1;
inline constexpr int kSharedTables = 2;
inline constexpr int kBridge = 3;
}  // namespace level

// ServerRecord: one entry of QV_SERVERS.
namespace srv {
inline constexpr int kName = 1;
inline constexpr int kTypeName = 2;
inline constexpr int kEigenvalue = 3;
inline constexpr int kLastAtomId = 4;
inline constexpr int kLastShellId = 5;
inline constexpr int kLastSubshellId = 6;
inline constexpr int kLastElectronId = 7;
inline constexpr int kLastVesselId = 8;
inline constexpr int kLastReactionId = 9;
inline constexpr int kLastCircuitId = 10;
inline constexpr int kLastBranchId = 11;
inline constexpr int kLastResistanceId = 12;
inline constexpr int kLastVetoId = 13;
inline constexpr int kLastChannelId = 14;
inline constexpr int kLastConnectionId = 15;
inline constexpr int kShutdown = 16;
inline constexpr int kRestart = 17;
inline constexpr int kDirection = 18;
inline constexpr int kSelectedCircuit = 19;
inline constexpr int kSelectedBranch = 20;
inline constexpr int kInputChannel = 21;
inline constexpr int kConnectionAccepted = 22;
inline constexpr int kReceiveVeto = 23;
inline constexpr int kSendVeto = 24;
inline constexpr int kRequestType = 25;
inline constexpr int kReceivedVetoName = 26;
inline constexpr int kLastMessageRow = 27;
inline constexpr int kPendingConnectRow = 28;
inline constexpr int kAcceptedConnectRows = 29;
inline constexpr int kCurrentConnectRow = 30;
inline constexpr int kFirstService = 31;
inline constexpr int kMainResistance = 32;
inline constexpr int kLastClassId = 33;
inline constexpr int kLastObjectId = 34;
inline constexpr int kWithObjectName = 35;
inline constexpr int kWithObjectId = 36;
inline constexpr int kInsideMethod = 37;
inline constexpr int kCurrentObject = 38;
inline constexpr int kSlots = 38;
}  // namespace srv

// Firing directions (ServerRecord slot 18): which walks of the circuits a
// pass makes.
namespace direction {
// kUpDown runs the backward walk only, as kUp does.
inline constexpr int kDown = 1;
inline constexpr int kUp = 2;
inline constexpr int kDownUp = 3;
inline constexpr int kUpDown = 4;
}  // namespace direction

// CircuitRecord: one entry of QV_CIRCUITS.
namespace circuit {
enum Slot : int { kServer = 1, kId = 2, kName = 3, kMainResistance = 4, kSwitch = 5 };
}  // namespace circuit

// BranchRecord: one entry of QV_BRANCHES.
namespace branch {
enum Slot : int { kServer = 1, kCircuitId = 2, kId = 3, kName = 4, kParallel = 5, kSwitch = 6 };
}  // namespace branch

// ResistanceRecord: one entry of QV_RES.
namespace resistance {
enum Slot : int { kServer = 1, kCircuitId = 2, kBranchId = 3, kId = 4, kName = 5 };
}  // namespace resistance

// CodeEntry: one entry of the code registry QV_RESISTANCES.
namespace code {
enum Slot : int { kServer = 1, kText = 2, kAddress = 3 };
}  // namespace code

// IdleEntry: one entry of the idle list QV_IDLE.
namespace idle {
enum Slot : int { kServer = 1, kAddress = 2 };
}  // namespace idle

// NetworkRecord: one entry of QV_NETS, and a member of its member list.
namespace network {
enum Slot : int { kName = 1, kType = 2, kMembers = 3 };
enum Member : int { kMemberName = 1, kMemberType = 2, kMemberEigenvalue = 3 };
}  // namespace network

// SystemEventHandler: one entry of an event's list in QV_SSSYS.
namespace handler {
enum Slot : int { kAddress = 1, kServerType = 2, kNetwork = 3, kServer = 4 };
}  // namespace handler
inline constexpr int kSystemEventCount = 23;

// Step map: BaseLineEntry (QV_ESRES), GoalEntry (QV_ESGOAL), StepEntry (QV_ESSTEP).
namespace baseline {
enum Slot : int { kAddress = 1, kLine = 2 };
}  // namespace baseline
namespace goal {
enum Slot : int { kAddress = 1, kName = 2 };
}  // namespace goal
namespace step {
enum Slot : int { kAddress = 1, kText = 2, kFirstLine = 3, kLastLine = 4 };
}  // namespace step

}  // namespace fw
