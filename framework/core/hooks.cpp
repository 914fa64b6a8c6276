#include "framework/core/hooks.h"

namespace fw {

namespace {

struct Hooks {
  ServiceStep service_step = nullptr;
  ServerRegistration server_registration = nullptr;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace

void set_service_step(ServiceStep step) { hooks().service_step = step; }
void set_server_registration(ServerRegistration step) { hooks().server_registration = step; }

void run_service_step() {
  if (hooks().service_step) hooks().service_step();
}

void run_server_registration(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue) {
  if (hooks().server_registration) hooks().server_registration(name, type_name, eigenvalue);
}

}  // namespace fw
