#pragma once
// Cell decoding shared by the def loaders and the CSV chart reader: list splitting, colours,
// vectors and the date reader.
//
// The date reader accepts the U.S. forms the charts use: month/day/year (one or two digits
// for month and day, four digits or two for the year: 00-29 -> 20xx, 30-99 -> 19xx), then
// optionally a time h:mm[:ss[.fffffff]] with an optional AM/PM; also year-month-day with an
// optional 'T' or blank before the time. White space around the parts is ignored. No time zone
// is attached. It never consults the C locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace ChartCells {

// Every part between separators, empty parts kept ("" gives one empty part).
std::vector<std::string> SplitKeep(std::string_view text, char separator);
// "-1": empty; else SplitKeep, without the first part when isDynamic.
std::vector<std::string> ReadList(std::string_view cell, char separator, bool isDynamic);
// Groups of four '&'-parts; "-1" or a count that is not a positive multiple of 4: empty.
std::vector<std::vector<std::string>> ReadColorRefList(std::string_view cell);

// Ticks of the date, or none when the text is not a date this reader accepts.
std::optional<int64_t> ReadDateTicks(std::string_view text);
// Empty: 0; unreadable: logs "Invalid Date Format: " + cell and answers 0.
int64_t ReadDateCell(std::string_view cell);

// "r,g,b,a" / "r,g,b" in 0..255, else RRGGBB hex (ColorUtils::HexToColor); "" is white.
// Malformed numbers raise Invariant::FormatError, bad hex std::invalid_argument.
Engine::Color ReadColor(std::string_view text);
// Exactly two (three) ','-parts parsed as floats; a bad part counts 0 and logs
// "!!!!!!!!!!!!!!!!!!! Errors in chart: " + column + " : " + cell. Another count, or no cell
// (an absent column), gives the zero vector without a log line.
Engine::Vector2 ReadVector2(std::string_view column, const std::string* cell);
Engine::Vector3 ReadVector3(std::string_view column, const std::string* cell);

}  // namespace ChartCells
