/*
 * Resizes a pixel grid by copying one source pixel to each target pixel, without blending. `Point`
 * reads the texture into a vector, passes it to `PointPixels`, and writes the result back;
 * `PointPixels` sizes the buffer that `PointInto` fills. `PointInto` puts buffers and ratios in
 * `gScale` and runs `ScaleRows` on separate row ranges, so `gScale` must be complete before the
 * first worker starts and keep its buffers and ratios until the last is joined.
 */
#include "util/scene/TextureScale.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "core/logging/Dbg.h"
#include "engine/Color.h"
#include "engine/Texture2D.h"

using Engine::Color;

namespace {

// The state one resize works on; `gResizeMutex` lets one resize at a time use it.
struct ScaleState {
  std::span<const Color> texColors;
  Color* newColors = nullptr;
  int w = 0;
  // Source pixels per target pixel: 4 columns to 8 give 0.5, so the columns read are 0, 0, 1, 1,
  // 2, 2, 3, 3.
  float ratioX = 0;
  float ratioY = 0;
  int w2 = 0;
  int finishCount = 0;
  std::mutex finishMutex;
};

ScaleState gScale;
std::mutex gResizeMutex;

void ScaleRows(int start, int end) {
  // Locals, so that the pixel writes cannot be taken to change the state they read.
  const Color* src = gScale.texColors.data();
  Color* dst = gScale.newColors;
  const int w = gScale.w, w2 = gScale.w2;
  const float ratioX = gScale.ratioX, ratioY = gScale.ratioY;
  for (int y = start; y < end; ++y) {
    // The row is cut to an integer before it is multiplied by `w`; a leftover fraction of a row
    // would shift the columns read.
    const int thisY = static_cast<int>(ratioY * static_cast<float>(y)) * w;
    Color* row = dst + static_cast<ptrdiff_t>(y) * w2;
    for (int x = 0; x < w2; ++x)
      row[x] = src[static_cast<int>(static_cast<float>(thisY) + ratioX * static_cast<float>(x))];
  }
  std::lock_guard lock(gScale.finishMutex);
  ++gScale.finishCount;
}

// hardware_concurrency may report 0, hence the floor of 1. The cap at `rows` keeps the slice
// height in `PointInto` at 1 or more.
int CoresFor(int threads, int rows) {
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::min(threads > 0 ? threads : hardware, rows);
}

}  // namespace

bool TextureScale::PointInto(std::span<const Color> source, int width, int height, std::span<Color> out, int newWidth,
                             int newHeight, int threads) {
  if (width < 1 || height < 1 || newWidth < 1 || newHeight < 1 ||
      source.size() < static_cast<size_t>(width) * static_cast<size_t>(height) ||
      out.size() < static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight))
    return false;
  std::lock_guard resize(gResizeMutex);
  gScale.texColors = source;
  gScale.newColors = out.data();
  gScale.ratioX = static_cast<float>(width) / static_cast<float>(newWidth);
  gScale.ratioY = static_cast<float>(height) / static_cast<float>(newHeight);
  gScale.w = width;
  gScale.w2 = newWidth;
  gScale.finishCount = 0;
  const int cores = CoresFor(threads, newHeight);
  if (cores < 2) {
    ScaleRows(0, newHeight);
  } else {
    // 10 rows on 4 cores give slices of 2: the workers take rows 0-1, 2-3 and 4-5, the calling
    // thread 6-9 with the remainder.
    const int slice = newHeight / cores;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(cores - 1));
    for (int i = 0; i < cores - 1; ++i) workers.emplace_back(ScaleRows, slice * i, slice * (i + 1));
    ScaleRows(slice * (cores - 1), newHeight);
    // Destroying a thread that is still joinable ends the program, and the workers read `gScale`,
    // which is cleared below.
    for (std::thread& t : workers) t.join();
  }
  gScale.texColors = {};
  gScale.newColors = nullptr;
  return true;
}

TextureScale::Pixels TextureScale::PointPixels(std::span<const Color> source, int width, int height, int newWidth,
                                               int newHeight, int threads) {
  // Tested before the allocation, since a negative size cast to size_t would become huge.
  if (newWidth < 1 || newHeight < 1) return {};
  Pixels out(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
  if (!PointInto(source, width, height, out, newWidth, newHeight, threads)) return {};
  return out;
}

bool TextureScale::Point(Engine::Texture2D* texture, int newWidth, int newHeight) {
  if (texture == nullptr || newWidth < 1 || newHeight < 1) {
    Dbg::LogError("TextureScale: no texture or a size below 1");
    return false;
  }
  const std::vector<Color> source = texture->GetPixels();
  const int w = texture->width(), h = texture->height();
  if (source.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
    Dbg::LogError("TextureScale: the pixels of \"" + texture->name() + "\" cannot be read");
    return false;
  }
  const Pixels scaled = PointPixels(source, w, h, newWidth, newHeight);
  if (!texture->Reinitialize(newWidth, newHeight)) {
    Dbg::LogError("TextureScale: \"" + texture->name() + "\" cannot take the new size");
    return false;
  }
  texture->SetPixels(scaled);
  texture->Apply();
  return true;
}
