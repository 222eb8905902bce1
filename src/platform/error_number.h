// The program's number for a POSIX system error and back, used by the POSIX halves
// of the seam for every failed call, and kept apart from them so that tests can
// check the mapping.
#pragma once

namespace platform {

// errno in the program's numbering: the errors that have texts of their own, broken
// pipes, EIO and EEXIST get the Windows numbers of the same errors; so do the network
// errors whose Linux numbers (100 to 106) are numbers the program names for something
// else. Every other errno is passed on unchanged.
int ErrorNumber(int error);

// The errno that a number of the program's numbering stands for, so that the system
// can put it in words: of two errors that share a number, the commoner (ENOTDIR for
// ENAMETOOLONG too, EACCES for EPERM, EMFILE for ENFILE).
int SystemErrorNumber(int error);

}  // namespace platform
