// roster-check's exit statuses, which its manual page and its help give.
#pragma once

namespace check::cli::exit_status {

inline constexpr int Usable = 0;  // roster reads the file without a failure; or it was converted
inline constexpr int Unusable =
    1;  // roster would stop on it, or it cannot be read; or not converted
inline constexpr int WrongUse = 2;    // the command line is wrong
inline constexpr int OutputLost = 3;  // standard output could not be written

}  // namespace check::cli::exit_status
