// The decision of the wait for Enter, on the system's facts of the console.

#include "check/cli/own_window.h"

namespace check::cli {

bool InAWindowOfItsOwn(const platform::ConsoleFacts& console) {
  return console.Processes == 1 && console.InputIsConsole && console.OutputIsConsole;
}

}  // namespace check::cli
