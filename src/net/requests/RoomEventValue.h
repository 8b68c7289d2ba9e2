#pragma once
// One data value of a room event or room object use, held in its default text form: integers
// in decimal, floats in the invariant general form, booleans "True"/"False", texts as given.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class RoomEventValue {
 public:
  RoomEventValue(int32_t value);  // NOLINT(google-explicit-constructor): values are listed inline
  RoomEventValue(int64_t value);  // NOLINT(google-explicit-constructor)
  RoomEventValue(float value);    // NOLINT(google-explicit-constructor)
  RoomEventValue(double value);   // NOLINT(google-explicit-constructor)
  RoomEventValue(bool value);     // NOLINT(google-explicit-constructor)
  RoomEventValue(std::string_view value) : text_(value) {}  // NOLINT(google-explicit-constructor)
  RoomEventValue(const char* value) : text_(value) {}       // NOLINT(google-explicit-constructor)
  RoomEventValue(std::string value) : text_(std::move(value)) {}  // NOLINT(google-explicit-constructor)

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
