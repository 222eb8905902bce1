// Failure locations: a report names the code address that found the failure, so
// two places that find failures must never share one. What keeps them apart.
#pragma once

// On a function whose address, or the return address of whose calls, is a failure
// location: it must stay a function of its own, out of line. Not a tuning hint;
// dropping it merges locations in reports.
//
// The build adds what a declaration cannot say (see roster_keep_failure_locations
// in CMakeLists.txt): no sibling calls, so that a call of the raise is never a jump
// that takes the caller's return address along, and no tail merging, so that the
// identical calls of two tests are never made one.
#define KEEPS_FAILURE_LOCATION gnu::noinline
