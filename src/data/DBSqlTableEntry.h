#pragma once
// One row of a chart table or of "DBSettings": the three text columns every table has. A
// chart table's header row has defId "-100" and the column names in `data`; every other row
// holds one def (see ChartRows.h for the line format and the scrambling).
#include <string>

struct DBSqlTableEntry {
  std::string defId;
  // The `template` column; the client never reads it.
  std::string templateText;
  std::string data;
};
