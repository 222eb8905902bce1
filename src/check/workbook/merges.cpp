// A sweep down the rows: the ranges that a row meets are kept by their first column,
// so that a cell looks up the one range that can cover it. Ranges of a well-formed
// file never overlap; of overlapping ones, a cell sees the one that starts nearest
// to its left.

#include "check/workbook/merges.h"

#include <algorithm>
#include <map>

namespace check::workbook {

void MarkMerged(Sheet& sheet) {
  std::vector<CellRange> ranges = sheet.Merges;
  std::sort(ranges.begin(), ranges.end(),
            [](const CellRange& a, const CellRange& b) { return a.FirstRow < b.FirstRow; });
  std::multimap<std::size_t, const CellRange*> open;  // by first column
  std::size_t next = 0;
  for (Row& row : sheet.Rows) {
    for (; next < ranges.size() && ranges[next].FirstRow <= row.Number; ++next)
      open.emplace(ranges[next].FirstColumn, &ranges[next]);
    for (Cell& cell : row.Cells) {
      auto at = open.upper_bound(cell.Column);
      while (at != open.begin()) {
        --at;
        const CellRange& r = *at->second;
        if (r.LastRow < row.Number) {  // behind this row for good
          at = open.erase(at);
          continue;
        }
        if (cell.Column <= r.LastColumn &&
            (cell.Column != r.FirstColumn || row.Number != r.FirstRow))
          cell.InMerge = true;
        break;
      }
    }
  }
}

}  // namespace check::workbook
