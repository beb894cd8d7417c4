/*
 * Answers no command: the result is false and the call stays untouched.
 */
#include "src/lib/native_commands.h"

namespace brivan {

bool dispatch_native_command(platform::App &app, platform::CommandCall &call) {
  (void)app;
  (void)call;
  return false;
}

}  // namespace brivan
