#pragma once
// The set-up the register's handler tests share on the host: every
// procedure registered once, a stand-in for the native bridge (the host has
// no Windows library), an empty scripted kit and the end of the process
// turned into an exception.
#include "platform/runtime/procedures.h"

namespace letters_test {

void prepare_scripted_register(rt::Value (*native_call)(rt::Args&));

}  // namespace letters_test
