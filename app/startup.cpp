#include "app/startup.h"

#include "app/command_line.h"
#include "errors/errors.h"
#include "framework/bridge/bridge.h"
#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/data/install.h"
#include "framework/messaging/messaging.h"
#include "framework/objects/objects.h"
#include "letters/letters.h"
#include "platform/expr/expr.h"
#include "platform/kit/kit.h"
#include "platform/runtime/procedures.h"
#include "platform/table/table.h"
#ifdef _WIN32
#include "native/install.h"
#endif

namespace app {

namespace {

// Every procedure of the system, callable by name before anything runs.
void register_everything() {
  expr::register_library();
  errors::install();
  fw::install();
  fw::install_data();
  fw::install_objects();
  fw::install_bridge();
  fw::install_constructors();
  fw::msg::install();
#ifdef _WIN32
  native::install();
#endif
  letters::install();
}

}  // namespace

void start(const std::vector<std::string>& split) {
  register_everything();
  // 2. the process-wide error handler and the kit's global state
  rt::call("ERRORSYS");
  // the table driver
  table::install();
  // 3. the application's initialisation: framework state and step map
  letters::initialise();
  // 4. the kit's own initialisation
  kit::init();
  // 5. MAIN with the arguments that are no run-time switches
  rt::ValueList args;
  for (const std::string& a : main_arguments(split)) args.emplace_back(a);
  rt::call("MAIN", rt::Args(std::move(args)));
}

}  // namespace app
