#pragma once
// A text or byte asset (a bundle's text record): the bytes as stored, and the same bytes as text.
// Threads: main thread only.
#include <cstdint>
#include <span>
#include <string>

#include "engine/Asset.h"

namespace Engine {

class TextAsset final : public Asset {
  KVRT_TYPE(TextAsset, Object, "Engine.TextAsset")

 public:
  TextAsset() = default;
  TextAsset(std::string name, std::string bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}

  // The bytes as text (UTF-8 is not checked: the bytes are what the file held).
  const std::string& text() const { return bytes_; }
  std::span<const uint8_t> bytes() const {
    return {reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()};
  }
  size_t MemorySize() const override { return FixedMemorySize + bytes_.size(); }

 private:
  std::string bytes_;
};

}  // namespace Engine
