/*
 * ComputeBuffer owns a byte block sized once from count and stride; ComputeShader keeps one list
 * of name and value pairs per parameter type, which the private Set and Get templates search from
 * the front. The shader holds textures by Ref but buffers by plain pointer, so whoever creates a
 * buffer has to keep it alive while the shader can still return it. Dispatch does not look at the
 * parameters.
 */
#pragma once
// GPU compute programs and buffers as records: kernels are found by name, parameters are kept,
// dispatches are counted and never run. Buffers keep the bytes given to them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace Engine {

// The storage starts as zero bytes and its size never grows. Release empties it and turns IsValid
// false, while count and stride keep their values.
class ComputeBuffer {
 public:
  ComputeBuffer(int count, int stride) : count_(count), stride_(stride), bytes_(Size(count, stride)) {}
  int count() const { return count_; }
  int stride() const { return stride_; }
  bool IsValid() const { return !released_; }
  void Release() {
    released_ = true;
    bytes_.clear();
  }
  template <class T>
  void SetData(std::span<const T> data) {
    // Copies from offset 0 and stops at the shorter side: a 16-byte buffer given five floats keeps
    // the first four, and shorter data leaves the tail as it was. T has to be trivially copyable,
    // as the bytes are copied raw.
    std::memcpy(bytes_.data(), data.data(), std::min(bytes_.size(), data.size_bytes()));
  }
  template <class T>
  void GetData(std::span<T> out) const {
    // Elements of `out` beyond the buffer's size keep their old values.
    std::memcpy(out.data(), bytes_.data(), std::min(bytes_.size(), out.size_bytes()));
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  static size_t Size(int count, int stride) {
    // The signs are tested before the casts, because a negative int would become a huge size_t.
    // Widening before the product matters too: 50000 × 50000 does not fit an int.
    return count > 0 && stride > 0 ? static_cast<size_t>(count) * static_cast<size_t>(stride) : 0;
  }
  int count_;
  int stride_;
  // A flag of its own, since a buffer made with a zero count also has no bytes yet counts as
  // valid.
  bool released_ = false;
  std::vector<uint8_t> bytes_;
};

class ComputeShader final : public Asset {
  KVRT_TYPE(ComputeShader, Object, "Engine.ComputeShader")

 public:
  explicit ComputeShader(std::string name, std::vector<std::string> kernels = {})
      : Asset(std::move(name)), kernels_(std::move(kernels)) {}
  // A copy takes over the parameters, keywords and dispatch count; its buffer entries point to the
  // same ComputeBuffer objects.
  ComputeShader(const ComputeShader&) = default;

  // The kernel's index, or -1 (logged) when the program has none of that name.
  int FindKernel(std::string_view name) const;
  bool HasKernel(std::string_view name) const;
  void SetInt(std::string_view name, int value) { Set(ints_, name, value); }
  void SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
  void SetVector(std::string_view name, Vector4 value) { Set(vectors_, name, value); }
  void SetBuffer(int kernel, std::string_view name, ComputeBuffer* buffer);
  void SetTexture(int kernel, std::string_view name, Texture* texture);
  // A name that was never set reads as 0, just like a stored 0.
  int GetInt(std::string_view name) const { return Get(ints_, name, 0); }
  float GetFloat(std::string_view name) const { return Get(floats_, name, 0.0f); }
  // Copies the vectors (the array keeps its storage between calls).
  void SetVectorArray(std::string_view name, std::span<const Vector4> values);
  const std::vector<Vector4>* GetVectorArray(std::string_view name) const;
  ComputeBuffer* GetBuffer(std::string_view name) const;
  Texture* GetTexture(std::string_view name) const;
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  // Counts the dispatch and keeps its group counts; nothing runs.
  void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);
  int dispatchCount() const { return dispatches_; }
  struct Groups {
    // Kernel -1 means nothing was dispatched yet, as Dispatch stores valid indices only.
    int kernel = -1, x = 0, y = 0, z = 0;
  };
  Groups lastDispatch() const { return lastDispatch_; }

 private:
  // Overwrites in place, so a name has at most one entry. T is deduced from both the list and the
  // value, so the two must match exactly; that is why SetTexture wraps its pointer in a Ref first.
  template <class T>
  static void Set(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
    for (auto& [k, v] : list)
      if (std::string_view(k) == name) {
        v = value;
        return;
      }
    list.emplace_back(std::string(name), value);
  }
  template <class T>
  static T Get(const std::vector<std::pair<std::string, T>>& list, std::string_view name, T fallback) {
    for (const auto& [k, v] : list)
      if (std::string_view(k) == name) return v;
    return fallback;
  }

  // The order is fixed at construction and gives the kernels their indices.
  std::vector<std::string> kernels_;
  std::vector<std::pair<std::string, int>> ints_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Vector4>> vectors_;
  std::vector<std::pair<std::string, ComputeBuffer*>> buffers_;
  std::vector<std::pair<std::string, Ref<Texture>>> textures_;
  std::vector<std::pair<std::string, std::vector<Vector4>>> vectorArrays_;
  std::vector<std::string> keywords_;
  int dispatches_ = 0;
  Groups lastDispatch_;
};

}  // namespace Engine
