// A command's target before it is written: whether a file of that name is there. The
// export refuses one that is (unless asked to replace it), and a command that wrote
// nothing says whether it left the file as it was or made none.
#pragma once

#include <string>

namespace check::files {

// A name that cannot be looked at counts as a file, and so do a link that leads
// nowhere (the link stays) and a name of a device (the device).
bool FileIsThere(const std::string& name);

}  // namespace check::files
