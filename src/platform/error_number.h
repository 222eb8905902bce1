// The program's number for a POSIX system error, used by platform_posix.cpp for
// every failed call, and kept apart from it so that tests can check the mapping.
#pragma once

namespace platform {

// errno in the program's numbering: the errors that have texts of their own, broken
// pipes and EIO get the Windows numbers of the same errors; so do the network errors
// whose Linux numbers (100 to 106) are numbers the program names for something else.
// Every other errno is passed on unchanged.
int ErrorNumber(int error);

}  // namespace platform
