#pragma once
// Read cursor over the fields of a server reply (element 0 the command code, element 1 the sender
// slot). The reader shares the fields and never changes them. Reads take the field at the cursor
// and advance it; the cursor moves first, so a read past the end raises XtReadError and still
// moves it; so does a time outside the date range. A field that is no number where one is asked
// raises Invariant::FormatError (or OverflowError). SetCursor and Skip refuse an index that is not
// below the field count.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "net/wire/UsernameInfo.h"
#include "util/DateTime.h"

class XtReadError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class XtReader {
 public:
  using Fields = std::vector<std::string>;

  XtReader();
  // A start other than 0 goes through SetCursor (and fails when the reply has no such field).
  explicit XtReader(std::shared_ptr<const Fields> fields, int32_t start = 0);
  explicit XtReader(Fields fields, size_t start = 0);
  // `payload` split at every '%' (an empty payload is one empty field).
  static XtReader FromPayload(std::string_view payload);
  static std::shared_ptr<const Fields> Split(std::string_view payload);

  int32_t CursorIndex() const { return cursor_; }
  bool HasNext() const { return cursor_ < Length(); }
  XtReader& SetCursor(int32_t index);
  XtReader& Skip(int32_t count) { return SetCursor(cursor_ + count); }
  const std::string& At(int32_t index) const;

  std::string ReadString() { return Next(); }
  std::string ReadDefId() { return Next(); }
  int32_t ReadInt();
  uint32_t ReadUInt();
  int16_t ReadShort();
  int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  // False only for "0".
  bool ReadBool() { return Next() != "0"; }
  template <class E>
  E ReadEnumInt() {
    return static_cast<E>(ReadInt());
  }
  Engine::Vector2 ReadVector2();
  Engine::Vector3 ReadVector3();
  // World-clock times: seconds or milliseconds from 1970-01-01 00:00, not marked as UTC.
  DateTime ReadVelmoraTimeSeconds();
  DateTime ReadVelmoraTimeMilliseconds();
  // Unix times: seconds or milliseconds from 1970-01-01 00:00 UTC.
  DateTime ReadUnixTimestampSeconds();
  DateTime ReadUnixTimestamp();
  // Unix milliseconds as a UTC time; XtReadError outside the date range.
  static DateTime UnixMillisecondsToUtc(int64_t millis);
  UsernameInfo ReadUsernameInfo();
  // A count, then that many fields.
  Fields ReadStringArray();
  // Fills target[start..] from the cursor on.
  void ReadStringArray(Fields& target, size_t start);

  std::string PeekString() const { return Current(); }
  std::string PeekDefId() const { return Current(); }
  int32_t PeekInt() const;
  uint32_t PeekUInt() const;
  int64_t PeekLong() const;
  float PeekFloat() const;
  double PeekDouble() const;
  bool PeekBool() const { return Current() != "0"; }
  Engine::Vector2 PeekVector2() const;
  Engine::Vector3 PeekVector3() const;

  // Landed names: the cursor as an index, and whether every field was read.
  size_t Position() const { return cursor_ < 0 ? 0 : static_cast<size_t>(cursor_); }
  bool AtEnd() const { return !HasNext(); }
  const Fields& Buffer() const { return *fields_; }
  const std::shared_ptr<const Fields>& SharedBuffer() const { return fields_; }

 private:
  int32_t Length() const { return static_cast<int32_t>(fields_->size()); }
  const std::string& Next();
  const std::string& Current() const { return At(cursor_); }

  std::shared_ptr<const Fields> fields_;
  int32_t cursor_ = 0;
};
