// The batch command --scan: the five scans over the shares of the default
// symbol file, without a window. Each line the result list would get is
// printed in order, followed by a TAB and the line's volume percentage; the
// shares whose price file cannot be read are named on the error stream. The
// program folder must be prepared and current.
#pragma once

#include <cstdio>

namespace tarvex {

// Exit status: 0 when every share was read, 1 when one could not be (or the
// symbol file could not be read).
int runScanCommand(std::FILE *out, std::FILE *err);

}  // namespace tarvex
