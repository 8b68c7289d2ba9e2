/*
 * Turns typed values into the text elements of a parameter list, formatting numbers through
 * Invariant::ToString. Composite values are flattened into consecutive elements with neither a
 * count nor a separator, so the receiver must know the layout.
 */
#include "net/connection/XtWriter.h"

#include <nlohmann/json.hpp>

#include "util/InvariantNumber.h"

XtWriter& XtWriter::WriteInt(int32_t value) { return Add(Invariant::ToString(value)); }
// Widened to 64 bits first, so 4294967295 stays positive instead of becoming -1.
XtWriter& XtWriter::WriteUInt(uint32_t value) { return Add(Invariant::ToString(static_cast<int64_t>(value))); }
XtWriter& XtWriter::WriteLong(int64_t value) { return Add(Invariant::ToString(value)); }
XtWriter& XtWriter::WriteFloat(float value) { return Add(Invariant::ToString(value)); }
XtWriter& XtWriter::WriteDouble(double value) { return Add(Invariant::ToString(value)); }

// One decimal element per byte: {10, 255} adds "10" and "255", and an empty vector adds nothing.
XtWriter& XtWriter::WriteBytes(const std::vector<uint8_t>& bytes) {
  for (const uint8_t b : bytes) WriteInt(b);
  return *this;
}

XtWriter& XtWriter::WriteVector3(float x, float y, float z) { return WriteFloat(x).WriteFloat(y).WriteFloat(z); }

XtWriter& XtWriter::WriteQuaternion(float x, float y, float z, float w) {
  return WriteFloat(x).WriteFloat(y).WriteFloat(z).WriteFloat(w);
}

// The whole value becomes a single element; dump() throws if a string in it is not valid UTF-8.
XtWriter& XtWriter::WriteJson(const nlohmann::json& value) { return Add(value.dump()); }

XtWriter& XtWriter::WriteArray(const std::vector<std::string>& values) {
  for (const std::string& v : values) Add(v);
  return *this;
}

XtWriter& XtWriter::WriteArray(const std::vector<int32_t>& values) {
  for (const int32_t v : values) WriteInt(v);
  return *this;
}
