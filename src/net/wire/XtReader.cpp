/*
 * Turns the text fields of a reply into typed values, one after another. Split cuts a payload into
 * fields held behind a shared pointer, and readers built on the same pointer share them, each with
 * its own cursor. Read methods get their text through Next, which advances the cursor, while Peek
 * methods go through Current or At and leave it in place. Both kinds use the same parsers, so a
 * peek and the read after it agree.
 */
#include "net/wire/XtReader.h"

#include <charconv>
#include <limits>
#include <utility>

#include "util/InvariantNumber.h"

namespace {

// One shared empty list stands in for a missing one, so fields_ is never null and Length and At
// can dereference it unchecked.
const std::shared_ptr<const XtReader::Fields>& NoFields() {
  static const auto empty = std::make_shared<const XtReader::Fields>();
  return empty;
}

// Parses at 64 bits first and then applies the narrower limits, so "70000" asked for as an Int16
// raises OverflowError instead of wrapping to 4464.
int64_t ParseRanged(const std::string& text, int64_t lo, int64_t hi, const char* type) {
  const int64_t v = Invariant::ParseInt64(text);
  if (v < lo || v > hi) throw Invariant::OverflowError(std::string("Value was either too large or too small for ") + type + ".");
  return v;
}

uint32_t ParseUInt(const std::string& text) {
  return static_cast<uint32_t>(ParseRanged(text, 0, std::numeric_limits<uint32_t>::max(), "a UInt32"));
}

// Plain decimal fields (an optional '-', digits) are read directly; any other text goes through
// the invariant parser, which decides what it accepts and how it fails.
int32_t ParseInt(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole field must be consumed: for "12a" the scan stops at the letter, and the text goes to
  // the invariant parser. So do an empty field and a number too large for 32 bits.
  if (ec == std::errc() && ptr == end && !text.empty()) return value;
  return Invariant::ParseInt32(text);
}

// A time outside the date range fails as a reader error (the product would overflow first).
DateTime FromEpoch(int64_t amount, int64_t ticksPerUnit, DateTimeKind kind) {
  const DateTime epoch(1970, 1, 1, 0, 0, 0, 0, kind);
  // The limits are divided rather than the amount multiplied, so the test itself can't overflow.
  // Division rounds toward zero, which keeps the later product inside the range: with room for 25
  // ticks at 10 a unit, 2 units pass and 3 fail.
  if (amount < -(epoch.Ticks() / ticksPerUnit) || amount > (DateTime::MaxTicks - epoch.Ticks()) / ticksPerUnit)
    throw XtReadError("time out of the date range");
  return epoch.AddTicks(amount * ticksPerUnit);
}

}  // namespace

XtReader::XtReader() : fields_(NoFields()) {}

XtReader::XtReader(std::shared_ptr<const Fields> fields, int32_t start)
    : fields_(fields ? std::move(fields) : NoFields()) {
  // Start 0 skips SetCursor because SetCursor refuses any index on an empty list, and an empty
  // reader must still be constructible.
  if (start != 0) SetCursor(start);
}

XtReader::XtReader(Fields fields, size_t start)
    : XtReader(std::make_shared<const Fields>(std::move(fields)), static_cast<int32_t>(start)) {}

std::shared_ptr<const XtReader::Fields> XtReader::Split(std::string_view payload) {
  Fields fields;
  size_t begin = 0;
  for (;;) {
    const size_t end = payload.find('%', begin);
    // Empty fields are kept so that positions stay fixed: "a%%b" gives "a", "" and "b", and "a%"
    // gives "a" and "".
    fields.emplace_back(payload.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return std::make_shared<const Fields>(std::move(fields));
}

XtReader XtReader::FromPayload(std::string_view payload) { return XtReader(Split(payload)); }

XtReader& XtReader::SetCursor(int32_t index) {
  // Assigned before the check, so after a refusal the cursor stays at the refused index and
  // HasNext is false.
  cursor_ = index;
  if (index >= Length())
    throw XtReadError("XtReader: Attempt to set cursor out of bounds for " +
                      (fields_->empty() ? std::string() : fields_->front()) + " (" + std::to_string(index) + "/" +
                      std::to_string(Length() - 1) + ")");
  return *this;
}

// The reference points into the shared fields, so it is good only while some owner keeps them
// alive.
const std::string& XtReader::At(int32_t index) const {
  if (index < 0 || index >= Length()) throw XtReadError("Index was outside the bounds of the array.");
  return (*fields_)[static_cast<size_t>(index)];
}

const std::string& XtReader::Next() {
  // The step comes before parsing too, so a field that fails to parse has already been passed and
  // the next read takes the one after it.
  const int32_t index = cursor_++;
  return At(index);
}

int32_t XtReader::ReadInt() { return ParseInt(Next()); }
uint32_t XtReader::ReadUInt() { return ParseUInt(Next()); }
int16_t XtReader::ReadShort() { return static_cast<int16_t>(ParseRanged(Next(), INT16_MIN, INT16_MAX, "an Int16")); }
int64_t XtReader::ReadLong() { return Invariant::ParseInt64(Next()); }
float XtReader::ReadFloat() { return Invariant::ParseSingle(Next()); }
double XtReader::ReadDouble() { return Invariant::ParseDouble(Next()); }

Engine::Vector2 XtReader::ReadVector2() {
  const float x = ReadFloat();
  return {x, ReadFloat()};
}

Engine::Vector3 XtReader::ReadVector3() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  return {x, y, ReadFloat()};
}

DateTime XtReader::ReadVelmoraTimeSeconds() {
  return FromEpoch(ReadLong(), TimeSpan::TicksPerSecond, DateTimeKind::Unspecified);
}
DateTime XtReader::ReadVelmoraTimeMilliseconds() {
  return FromEpoch(ReadLong(), TimeSpan::TicksPerMillisecond, DateTimeKind::Unspecified);
}
DateTime XtReader::ReadUnixTimestampSeconds() {
  return FromEpoch(ReadLong(), TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}
DateTime XtReader::UnixMillisecondsToUtc(int64_t millis) {
  return FromEpoch(millis, TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime XtReader::ReadUnixTimestamp() { return FromEpoch(ReadLong(), TimeSpan::TicksPerMillisecond, DateTimeKind::Utc); }

// Takes two fields, the name and then the status number. The number is cast without a check
// against the enum's named values.
UsernameInfo XtReader::ReadUsernameInfo() {
  UsernameInfo info;
  info.userName = ReadString();
  info.status = ReadEnumInt<UserNameStatus>();
  return info;
}

XtReader::Fields XtReader::ReadStringArray() {
  const int32_t count = ReadInt();
  Fields out;
  // A count of zero or less gives an empty list. A count beyond the remaining fields raises
  // XtReadError at the first one absent.
  for (int32_t i = 0; i < count; ++i) out.push_back(Next());
  return out;
}

// No count is read here: the size of target decides how many fields are taken, so size it
// beforehand. With size 5 and start 2, three fields are read. Entries filled before a failure stay
// filled.
void XtReader::ReadStringArray(Fields& target, size_t start) {
  for (size_t i = start; i < target.size(); ++i) target[i] = Next();
}

int32_t XtReader::PeekInt() const { return ParseInt(Current()); }
uint32_t XtReader::PeekUInt() const { return ParseUInt(Current()); }
int64_t XtReader::PeekLong() const { return Invariant::ParseInt64(Current()); }
float XtReader::PeekFloat() const { return Invariant::ParseSingle(Current()); }
double XtReader::PeekDouble() const { return Invariant::ParseDouble(Current()); }
Engine::Vector2 XtReader::PeekVector2() const {
  // Looks ahead by index, so the cursor stays put, but both fields must exist or At raises.
  return {Invariant::ParseSingle(At(cursor_)), Invariant::ParseSingle(At(cursor_ + 1))};
}
Engine::Vector3 XtReader::PeekVector3() const {
  return {Invariant::ParseSingle(At(cursor_)), Invariant::ParseSingle(At(cursor_ + 1)),
          Invariant::ParseSingle(At(cursor_ + 2))};
}
