// QV_ON: every named global of the framework with its initial value.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "platform/runtime/variables.h"

namespace fw {

namespace {

rt::Value empty_list() { return rt::Value::array(); }

// QV_SYSMEM as it starts: numbers 0 unless the slot starts otherwise.
rt::Value initial_sysmem() {
  rt::Value m = rt::Value::array(mem::kSlots);
  rt::ValueList& s = m.items();
  for (rt::Value& v : s) v = rt::Value(0);
  auto set = [&](int n, rt::Value v) { s[n - 1] = std::move(v); };
  for (int n : {mem::kElementDomain, mem::kDataFileFields, mem::kTargetNames, mem::kOpenVesselAtoms,
                mem::kOpenItemsType1, mem::kOpenItemsType2, mem::kOpenItemsType3, mem::kOpenItemsType4})
    set(n, empty_list());
  for (int n : {mem::kDataFileName, mem::kPeerName, mem::kPeerType, mem::kPeerEigenvalue, mem::kSharedFolder,
                mem::kNetworkName, mem::kStartupData, mem::kStartupCode, mem::kStartupVeto, mem::kStartupSuper,
                mem::kSavedAlias, mem::kSharedTableAlias})
    set(n, rt::Value(""));
  for (int n : {mem::kEventsOn, mem::kSharedTableOpen, mem::kInsideServiceStep, mem::kBridgeOn, mem::kBridgeBound})
    set(n, rt::Value(false));
  set(mem::kDataFileArea, rt::Value(1));
  set(mem::kMessageLevel, rt::Value(level::kInProcess));
  set(mem::kRunFlag, rt::Value(true));
  return m;
}

rt::Value initial_system_events() {
  rt::ValueList events;
  for (int i = 0; i < kSystemEventCount; ++i) events.push_back(empty_list());
  return rt::Value::array(std::move(events));
}

}  // namespace

// A second call gives every global its initial value again: the tables are
// replaced by new empty ones, not emptied, so a caller still holding an old
// table keeps it unchanged.
void QV_ON() {
  using namespace global;
  rt::public_define(kVisible, rt::Value(false));
  rt::public_define(kServers, empty_list());
  rt::public_define(kCurrentServer, rt::Value(0));
  rt::public_define(kFlag, rt::Value(0));
  rt::public_define(kFlag2, rt::Value(0));
  rt::public_define(kFlag3, rt::Value(0));
  for (std::string_view t : {kCodeRegistry, kAtoms, kShells, kSubshells, kElectrons, kVessels, kVesselAtoms,
                             kReactions, kReactionItems, kCircuits, kBranches, kResistances, kVetoes, kChannels,
                             kConnections})
    rt::public_define(t, empty_list());
  rt::public_define(kSysMem, initial_sysmem());
  rt::public_define(kSystemEvents, initial_system_events());
  for (std::string_view t : {kNetworks, kDataFiles, kAreas, kIdle, kClasses, kObjects, kSocketAddresses, kBaseLines,
                             kGoals, kSteps})
    rt::public_define(t, empty_list());
}

}  // namespace fw
