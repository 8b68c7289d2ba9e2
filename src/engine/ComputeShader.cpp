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

void ComputeShader::SetBuffer(int, std::string_view name, ComputeBuffer* buffer) { Set(buffers_, name, buffer); }

void ComputeShader::SetTexture(int, std::string_view name, Texture* texture) {
  Set(textures_, name, Ref<Texture>(texture));
}

void ComputeShader::Dispatch(int kernel, int, int, int) {
  if (kernel < 0 || static_cast<size_t>(kernel) >= kernels_.size()) {
    Debug::LogError("Compute program '" + name() + "': no kernel " + std::to_string(kernel) + " to dispatch", this);
    return;
  }
  ++dispatches_;
}

}  // namespace Engine
