// Server types and networks: what a server does when its firing loop starts.
#include <array>
#include <string_view>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/expr/expr.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

// The number of a type is its position here.
constexpr std::array<std::string_view, 13> kTypeNames = {
    "PROCEDURE", "CLASS", "SLAVE", "MASTER", "NETWORK", "CONNECTION", "DATA",
    "CODE",      "VETO",  "SUPER DATA", "SUPER CODE", "SUPER VETO", "KORVANE"};

enum ServerType : int {
  kProcedure = 1, kClass, kSlave, kMaster, kNetwork, kConnection, kData, kCode, kVeto,
  kSuperData, kSuperCode, kSuperVeto, kKorvane
};

// Runs each start-up function named for a network once: the slot is emptied
// after its function ran, and QV_AS is set back whatever the function did.
void run_startup_function(int mem_slot) {
  rt::Value name = sysmem(mem_slot);
  if (blank(name)) return;
  rt::Value caller = current_server_index();
  expr::evaluate(rt::trim(name.text()) + "()");
  set_current_server(caller);
  set_sysmem(mem_slot, rt::Value(""));
}

}  // namespace

rt::Value QV_SERTYPE() {
  std::string type = folded(server_slot(srv::kTypeName));
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (type == kTypeNames[i]) return rt::Value(i + 1);
  return rt::Value(0);
}

// True when the firing loop may go on into its passes.
bool QV_SYSWORK() {
  int type = static_cast<int>(QV_SERTYPE().number());
  switch (type) {
    case kProcedure:
    case kClass:
    case kSlave:
    case kMaster: QV_SASER(QV_SERNAME(), rt::Value(type), QV_SEREIGEN()); return true;
    case kNetwork:
      QV_SNEWNET();
      for (int s : {mem::kStartupData, mem::kStartupCode, mem::kStartupVeto, mem::kStartupSuper})
        run_startup_function(s);
      return true;
    case kData:
    case kSuperData: QV_SRDATA(); return false;
    case kCode:
    case kSuperCode: QV_SRCODE(); return false;
    case kVeto:
    case kSuperVeto: QV_SRVETO(); return false;
    case kKorvane:
      QV_SRDATA();
      QV_SRCODE();
      QV_SRVETO();
      return false;
    default: return true;  // "CONNECTION" and unknown types do nothing
  }
}

// Each founding appends a network, even of a name that exists already.
void QV_SNEWNET() {
  rt::Value name = QV_SERNAME();
  rt::Value founder = rt::Value::array({name, rt::Value(kNetwork), QV_SEREIGEN()});
  table_append(global::kNetworks,
               rt::Value::array({name, sysmem(mem::kNetworkType), rt::Value::array({founder})}));
  set_sysmem(mem::kNetworkName, name);
}

// Joins every network of the current network's name; no network yet: nothing.
void QV_SASER(const rt::Value& name, const rt::Value& type_code, const rt::Value& eigenvalue) {
  rt::Value current = sysmem(mem::kNetworkName);
  if (blank(current)) return;
  std::string wanted = folded(current);
  rt::ArrayRef nets = table_of(global::kNetworks);
  if (!nets) return;
  for (size_t i = 0; i < nets->size(); ++i) {
    rt::Value net = (*nets)[i];
    if (folded(slot(net, network::kName)) != wanted) continue;
    rt::Value members = slot(net, network::kMembers);
    if (members.is_array()) members.items().push_back(rt::Value::array({name, type_code, eigenvalue}));
  }
}

namespace {

// The first network, in table order, that lists the current server as a member.
rt::Value network_of_current_server() {
  rt::ArrayRef nets = table_of(global::kNetworks);
  if (!nets) return rt::Value();
  std::string me = QV_SERNAME().text();
  for (size_t i = 0; i < nets->size(); ++i) {
    rt::Value net = (*nets)[i];
    rt::Value members = slot(net, network::kMembers);
    for (const rt::Value& m : members.items())
      if (folded(slot(m, network::kMemberName)) == me) return net;
  }
  return rt::Value();
}

}  // namespace

rt::Value QV_GETNETNAME() {
  rt::Value net = network_of_current_server();
  return net.is_array() ? slot(net, network::kName) : rt::Value("");
}

rt::Value QV_GETNETTYPE() {
  rt::Value net = network_of_current_server();
  return net.is_array() ? slot(net, network::kType) : rt::Value();
}

void QV_SETDS(const rt::Value& function_name) { set_sysmem(mem::kStartupData, function_name); }
void QV_SETCS(const rt::Value& function_name) { set_sysmem(mem::kStartupCode, function_name); }
void QV_SETVS(const rt::Value& function_name) { set_sysmem(mem::kStartupVeto, function_name); }
void QV_SETSS(const rt::Value& function_name) { set_sysmem(mem::kStartupSuper, function_name); }

}  // namespace fw
