// The cells that a sheet's merged ranges cover, each but a range's first marked
// InMerge, in time that grows with the cells and ranges, not with the ranges' area.
#pragma once

#include "check/workbook/model.h"

namespace check::workbook {

void MarkMerged(Sheet& sheet);

}  // namespace check::workbook
