#pragma once
// Columns of CSV sheets that must hold unique values: per sheet key the lower-cased column keys
// declared unique and the value texts seen so far.
#include <string>
#include <string_view>

class CSVUniques {
 public:
  static void addUnique(std::string_view sheetKey, std::string_view uniqueKey);
  // True when the column is not declared unique for the sheet or the value is new (it is then
  // recorded); false, with two logged error lines naming sheet, column and value, for a repeat.
  static bool checkUnique(std::string_view sheetKey, std::string_view key, std::string_view value);
  static void clearData();
  static void clearData(std::string_view sheetKey);
};
