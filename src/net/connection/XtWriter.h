/*
 * Collects one request's parameters as strings, next to its command in Cmd. The writes all end in
 * Add, so elements stand in call order, which has to match the order the receiver reads. ToArray
 * returns a copy, so later writes do not alter a list already taken.
 */
#pragma once
// A request's parameter list built with typed writes; every write returns the writer.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class XtWriter {
 public:
  explicit XtWriter(std::string cmd) : Cmd(std::move(cmd)) {}

  std::string Cmd;
  bool Compress = false;  // consulted by nothing

  XtWriter& WriteBool(bool value) { return Add(value ? "1" : "0"); }
  XtWriter& WriteInt(int32_t value);
  XtWriter& WriteUInt(uint32_t value);
  XtWriter& WriteLong(int64_t value);
  template <class E>
  XtWriter& WriteEnumInt(E value) {
    // The explicit cast is what lets scoped enums through, as they do not convert to int by
    // themselves.
    return WriteInt(static_cast<int32_t>(value));
  }
  XtWriter& WriteFloat(float value);
  XtWriter& WriteDouble(double value);
  XtWriter& WriteString(std::string_view value) { return Add(value); }
  XtWriter& WriteDefId(std::string_view value) { return Add(value); }
  XtWriter& WriteBytes(const std::vector<uint8_t>& bytes);
  XtWriter& WriteVector3(float x, float y, float z);
  XtWriter& WriteQuaternion(float x, float y, float z, float w);
  XtWriter& WriteJson(const nlohmann::json& value);
  XtWriter& WriteArray(const std::vector<std::string>& values);
  XtWriter& WriteArray(const std::vector<int32_t>& values);
  std::vector<std::string> ToArray() const { return buffer_; }

 private:
  // Copies the view, so the caller's text may go away afterwards. An empty value still takes up an
  // element, which keeps later positions in place.
  XtWriter& Add(std::string_view value) {
    buffer_.emplace_back(value);
    return *this;
  }
  std::vector<std::string> buffer_;
};
