// A file read whole into memory, for the commands whose files are small beside the
// memory there is (a table, a roster, roster's list of it): read in large blocks.
#pragma once

#include <string>

namespace check::files {

// Appends the bytes of the file name to bytes; 0, or the error of the open or a read.
int ReadWholeFile(const std::string& name, std::string& bytes);

}  // namespace check::files
