// errno to the program's error numbers, for the POSIX half of the seam.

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

}  // namespace

int ErrorNumber(int error) {
  switch (error) {
    case ENOENT: return ErrorFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return ErrorPathNotFound;
    case EMFILE:
    case ENFILE: return ErrorTooManyOpenFiles;
    case EACCES:
    case EPERM: return ErrorAccessDenied;
    case EPIPE: return ErrorBrokenPipe;
    case EIO: return ErrorDeviceFault;  // its number, 5, would read as "access denied"
    case ENETDOWN: return NetworkDown;
    case ENETUNREACH: return NetworkUnreachable;
    case ENETRESET: return NetworkReset;
    case ECONNABORTED: return ConnectionAborted;
    case ECONNRESET: return ConnectionReset;
    case ENOBUFS: return NoBufferSpace;
    case EISCONN: return AlreadyConnected;
    default: return error;
  }
}

}  // namespace platform
