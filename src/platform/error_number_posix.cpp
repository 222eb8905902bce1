// errno to the program's error numbers and back, for the POSIX half of the seam.

#include <cerrno>

#include "platform/error_number.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Windows Sockets numbers of the network errors whose Linux numbers collide with
// the program's: Linux's 100 would read as "Read beyond end of file", 101 as "Disk
// full", 104 and 105 as missing standard streams, 106 as a malformed number.
constexpr int NetworkDown = 10050;
constexpr int NetworkUnreachable = 10051;
constexpr int NetworkReset = 10052;
constexpr int ConnectionAborted = 10053;
constexpr int ConnectionReset = 10054;
constexpr int NoBufferSpace = 10055;
constexpr int AlreadyConnected = 10056;

struct Renumbering {
  int System;
  int Program;
};

// Every errno that the program numbers otherwise. Where two share a number, the
// first of them is the one that the number stands for on the way back.
constexpr Renumbering Renumbered[] = {
    {ENOENT, ErrorFileNotFound},       {ENOTDIR, ErrorPathNotFound},
    {ENAMETOOLONG, ErrorPathNotFound}, {EMFILE, ErrorTooManyOpenFiles},
    {ENFILE, ErrorTooManyOpenFiles},   {EACCES, ErrorAccessDenied},
    {EPERM, ErrorAccessDenied},        {EPIPE, ErrorBrokenPipe},
    {EIO, ErrorDeviceFault},  // its number, 5, would read as "access denied"
    {EEXIST, ErrorFileExists},         {ENETDOWN, NetworkDown},
    {ENETUNREACH, NetworkUnreachable}, {ENETRESET, NetworkReset},
    {ECONNABORTED, ConnectionAborted}, {ECONNRESET, ConnectionReset},
    {ENOBUFS, NoBufferSpace},          {EISCONN, AlreadyConnected},
};

}  // namespace

int ErrorNumber(int error) {
  for (const Renumbering& entry : Renumbered)
    if (entry.System == error) return entry.Program;
  return error;
}

int SystemErrorNumber(int error) {
  // A write that made no progress has no errno of its own: the device failed it.
  if (error == ErrorWriteFault) return EIO;
  for (const Renumbering& entry : Renumbered)
    if (entry.Program == error) return entry.System;
  return error;
}

}  // namespace platform
