/*
 * Finds kernels and stores named parameters by linear search through vectors. A kernel's index is
 * its position in kernels_: FindKernel hands it out and Dispatch checks it against the same list.
 * Names are matched exactly, and a name set twice keeps the later value.
 */
#include "engine/ComputeShader.h"

#include <algorithm>

#include "engine/Log.h"

namespace Engine {

bool ComputeShader::HasKernel(std::string_view name) const {
  return std::find(kernels_.begin(), kernels_.end(), name) != kernels_.end();
}

int ComputeShader::FindKernel(std::string_view name) const {
  const auto it = std::find(kernels_.begin(), kernels_.end(), name);
  if (it == kernels_.end()) {
    Debug::LogError("Compute program '" + this->name() + "' has no kernel '" + std::string(name) + "'", this);
    return -1;
  }
  return static_cast<int>(it - kernels_.begin());
}

// The kernel index is ignored here and in SetTexture: a name has one value for the whole program,
// so setting it for kernel 1 replaces what was set for kernel 0.
void ComputeShader::SetBuffer(int, std::string_view name, ComputeBuffer* buffer) { Set(buffers_, name, buffer); }

void ComputeShader::SetTexture(int, std::string_view name, Texture* texture) {
  Set(textures_, name, Ref<Texture>(texture));
}

void ComputeShader::SetVectorArray(std::string_view name, std::span<const Vector4> values) {
  for (auto& [k, v] : vectorArrays_)
    if (std::string_view(k) == name) {
      v.assign(values.begin(), values.end());
      return;
    }
  vectorArrays_.emplace_back(std::string(name), std::vector<Vector4>(values.begin(), values.end()));
}

// The pointer leads into vectorArrays_. Adding an array under a new name can move the entries and
// leave it dangling.
const std::vector<Vector4>* ComputeShader::GetVectorArray(std::string_view name) const {
  for (const auto& [k, v] : vectorArrays_)
    if (std::string_view(k) == name) return &v;
  return nullptr;
}

ComputeBuffer* ComputeShader::GetBuffer(std::string_view name) const { return Get(buffers_, name, static_cast<ComputeBuffer*>(nullptr)); }

Texture* ComputeShader::GetTexture(std::string_view name) const {
  for (const auto& [k, v] : textures_)
    if (std::string_view(k) == name) return v.get();
  return nullptr;
}

void ComputeShader::EnableKeyword(std::string_view keyword) {
  // The check keeps a keyword in the list once, however often it is enabled.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void ComputeShader::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool ComputeShader::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void ComputeShader::Dispatch(int kernel, int x, int y, int z) {
  // The -1 that FindKernel returns for an unknown name ends here: it is logged, and the count and
  // last dispatch stay unchanged. Group counts are stored unchecked.
  if (kernel < 0 || static_cast<size_t>(kernel) >= kernels_.size()) {
    Debug::LogError("Compute program '" + name() + "': no kernel " + std::to_string(kernel) + " to dispatch", this);
    return;
  }
  ++dispatches_;
  lastDispatch_ = {kernel, x, y, z};
}

}  // namespace Engine
