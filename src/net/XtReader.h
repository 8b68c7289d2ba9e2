#pragma once
// Read cursor over the '%'-separated fields of a server reply. Reads advance one field; a read
// past the last field raises XtReadError, a field that is no number where one is asked raises
// Invariant::FormatError (or OverflowError), so a reader of a list can end it with a logged error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class XtReadError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class XtReader {
 public:
  XtReader() = default;
  // The fields of a reply, the cursor on `start`.
  explicit XtReader(std::vector<std::string> fields, size_t start = 0);
  // `payload` split at every '%' (an empty payload is one empty field).
  static XtReader FromPayload(std::string_view payload);

  int32_t ReadInt();
  int64_t ReadLong();
  float ReadFloat();
  // The field as it is.
  std::string ReadString();
  // The field as text (a def id).
  std::string ReadDefId() { return ReadString(); }
  // True for any field but "0".
  bool ReadBool();
  template <class E>
  E ReadEnumInt() {
    return static_cast<E>(ReadInt());
  }
  // The next field as an integer, without advancing.
  int32_t PeekInt() const;
  // Advances `count` fields (past the end stops at the end).
  void Skip(size_t count);

  size_t Position() const { return position_; }
  bool AtEnd() const { return position_ >= fields_.size(); }
  const std::vector<std::string>& Buffer() const { return fields_; }

 private:
  const std::string& Next();
  const std::string& Current() const;

  std::vector<std::string> fields_;
  size_t position_ = 0;
};
