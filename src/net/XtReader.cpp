/*
 * Splits a server reply into text fields and hands them out in order, converting each on request.
 * Reads go through Next, which checks the bounds in Current and then moves the cursor; a peek uses
 * Current alone and leaves the cursor where it was.
 */
#include "net/XtReader.h"

#include <algorithm>
#include <utility>

#include "util/InvariantNumber.h"

XtReader::XtReader(std::vector<std::string> fields, size_t start) : fields_(std::move(fields)), position_(start) {}

XtReader XtReader::FromPayload(std::string_view payload) {
  std::vector<std::string> fields;
  size_t begin = 0;
  for (;;) {
    const size_t end = payload.find('%', begin);
    // Empty fields are kept so that positions stay true: "a%%b" gives "a", "" and "b".
    fields.emplace_back(payload.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return XtReader(std::move(fields));
}

const std::string& XtReader::Current() const {
  if (AtEnd()) throw XtReadError("XtReader: no field " + std::to_string(position_) + " (reply has " +
                                 std::to_string(fields_.size()) + ")");
  return fields_[position_];
}

const std::string& XtReader::Next() {
  const std::string& field = Current();
  // The cursor moves before the caller parses, so a field that fails to parse is already consumed.
  ++position_;
  return field;
}

int32_t XtReader::ReadInt() { return Invariant::ParseInt32(Next()); }
int64_t XtReader::ReadLong() { return Invariant::ParseInt64(Next()); }
float XtReader::ReadFloat() { return Invariant::ParseSingle(Next()); }
std::string XtReader::ReadString() { return Next(); }
bool XtReader::ReadBool() { return Next() != "0"; }
int32_t XtReader::PeekInt() const { return Invariant::ParseInt32(Current()); }

void XtReader::Skip(size_t count) {
  // Comparing with the fields left, not with position_ + count, keeps a huge count from wrapping
  // round. With 5 fields and the cursor on 3, skipping 2 or 9 both end on 5.
  position_ = count > fields_.size() - std::min(position_, fields_.size()) ? fields_.size() : position_ + count;
}
