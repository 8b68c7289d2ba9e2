#pragma once
// Composite formatting as the original runtime writes it with its invariant culture:
// "{index[,alignment][:format]}" items, "{{" and "}}" for literal braces, spaces allowed after
// the index and around the alignment, a negative alignment pads on the right. Alignment counts
// UTF-16 units. Numbers take the formats of util/InvariantNumber.h; texts and flags ignore the
// format part. A malformed text, an index beyond the arguments or a number format the invariant
// helpers do not know raises Invariant::FormatError.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FormatArg {
 public:
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  FormatArg(int32_t value) : kind_(Kind::Integer), integer_(value) {}
  FormatArg(int64_t value) : kind_(Kind::Integer), integer_(value) {}
  FormatArg(double value) : kind_(Kind::Double), real_(value) {}
  FormatArg(float value) : kind_(Kind::Single), real_(static_cast<double>(value)) {}
  FormatArg(bool value) : kind_(Kind::Flag), integer_(value ? 1 : 0) {}

  // The argument's text under a format part (empty: its default text form).
  std::string ToText(std::string_view format) const;

 private:
  enum class Kind { Text, Integer, Double, Single, Flag };
  Kind kind_;
  std::string text_;
  int64_t integer_ = 0;
  double real_ = 0;
};

namespace CompositeFormat {

std::string Format(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace CompositeFormat
