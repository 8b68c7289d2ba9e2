#pragma once
// Nearest-point resizing of a texture in place. The rows are split over the processor's cores
// (the calling thread takes the last slice) and the workers are joined before the texture is
// written. The working state is shared by all calls, so one resize runs at a time: a second
// caller waits for the first to finish.
#include <cstddef>
#include <span>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/Color.h"

namespace Engine {
class Texture2D;
}  // namespace Engine

// Leaves new elements unset: every pixel of a resize is written by exactly one slice, so the
// buffer is not filled first on the calling thread.
template <class T>
struct UnsetAllocator {
  using value_type = T;
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) {}
  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, std::size_t n) { std::allocator<T>().deallocate(p, n); }
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const UnsetAllocator&, const UnsetAllocator&) { return true; }
};

class TextureScale {
 public:
  // Resizes to newWidth × newHeight; false (logged) for a missing or unreadable texture or a
  // size below 1.
  static bool Point(Engine::Texture2D* texture, int newWidth, int newHeight);
  // The same sampling on plain pixels (row by row from the bottom), on at most `threads` threads
  // (0: the processor count).
  using Pixels = std::vector<Engine::Color, UnsetAllocator<Engine::Color>>;
  // The same into `out` (at least newWidth × newHeight); false for bad sizes.
  static bool PointInto(std::span<const Engine::Color> source, int width, int height, std::span<Engine::Color> out,
                        int newWidth, int newHeight, int threads = 0);
  static Pixels PointPixels(std::span<const Engine::Color> source, int width, int height,
                                                int newWidth, int newHeight, int threads = 0);
};
