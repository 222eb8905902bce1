// The entry point of roster: the outermost failure trap around the whole run.

#include "shell/driver.h"
#include "shell/trap.h"
#include "support/failure.h"

int main() {
  try {
    RunRoster();
  } catch (Exception* failure) {
    TrapFailure(*failure);
  }
}
