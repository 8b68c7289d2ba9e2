/*
 * Keeps each texture's pixels in one vector that exists only between creation and release;
 * clearing or setting a pixel creates it on demand, and a size change drops it. Temporaries live
 * in a process-wide pool: a request takes a free entry with an equal description or adds one, a
 * release only marks the entry free, and a later collection destroys those idle too long. The
 * active texture is a bare pointer that owns nothing, so destroying its target resets it.
 */
#include "engine/RenderTexture.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Engine {

namespace {
RenderTexture* gActive = nullptr;

struct PoolEntry {
  std::unique_ptr<RenderTexture> texture;
  bool inUse = false;
  int lastUsedFrame = 0;
};
// Never destroyed: a runtime that is itself a static clears it from the exit handlers.
std::vector<PoolEntry>& Pool() {
  static std::vector<PoolEntry>& pool = *new std::vector<PoolEntry>;
  return pool;
}
constexpr int kPoolFrames = 15;

int FrameNow() { return Runtime::Exists() ? Time::frameCount() : 0; }

// Pool lookups compare descriptions after this step, so a request for 0 x 64 with 20 depth bits
// becomes 1 x 64 with 24 and can match the texture made for it earlier.
RenderTextureDescriptor Sanitised(RenderTextureDescriptor d) {
  d.width = std::max(1, d.width);
  d.height = std::max(1, d.height);
  if (d.depthBufferBits != 0 && d.depthBufferBits != 16 && d.depthBufferBits != 24 && d.depthBufferBits != 32)
    d.depthBufferBits = 24;
  d.antiAliasing = std::max(1, d.antiAliasing);
  return d;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBits, format, 1}) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc) : desc_(Sanitised(desc)) {}

RenderTexture::~RenderTexture() {
  if (gActive == this) gActive = nullptr;
}

void RenderTexture::SetWidth(int w) {
  // The pixels go first: indexing multiplies by the width, so old pixels under a new width would
  // be read at the wrong places.
  Release();
  desc_.width = std::max(1, w);
}

void RenderTexture::SetHeight(int h) {
  Release();
  desc_.height = std::max(1, h);
}

bool RenderTexture::Create() {
  if (!created_) {
    pixels_.assign(static_cast<size_t>(desc_.width) * static_cast<size_t>(desc_.height), Color32{0, 0, 0, 0});
    created_ = true;
  }
  return true;
}

void RenderTexture::Release() {
  pixels_.clear();
  // clear() alone keeps the capacity; this asks for the memory back.
  pixels_.shrink_to_fit();
  created_ = false;
}

void RenderTexture::Clear(Color32 color) {
  Create();
  std::fill(pixels_.begin(), pixels_.end(), color);
}

Color32 RenderTexture::GetPixel(int x, int y) const {
  if (!created_ || x < 0 || y < 0 || x >= desc_.width || y >= desc_.height) return {};
  // Row-major: in a texture 4 wide, x 1 and y 2 is element 9.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(desc_.width) + static_cast<size_t>(x)];
}

void RenderTexture::SetPixel(int x, int y, Color32 c) {
  Create();
  if (x < 0 || y < 0 || x >= desc_.width || y >= desc_.height) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(desc_.width) + static_cast<size_t>(x)] = c;
}

std::vector<Color32> RenderTexture::ReadPixels(RectInt rect) const {
  std::vector<Color32> out;
  if (!created_) return out;
  rect.ClampToBounds({0, 0, desc_.width, desc_.height});
  out.reserve(static_cast<size_t>(std::max(0, rect.width)) * static_cast<size_t>(std::max(0, rect.height)));
  for (int y = rect.yMin(); y < rect.yMax(); ++y)
    for (int x = rect.xMin(); x < rect.xMax(); ++x) out.push_back(GetPixel(x, y));
  return out;
}

RenderTexture* RenderTexture::active() { return gActive; }
void RenderTexture::SetActive(RenderTexture* rt) { gActive = rt; }

RenderTexture* RenderTexture::GetTemporary(const RenderTextureDescriptor& asked) {
  const RenderTextureDescriptor desc = Sanitised(asked);
  for (PoolEntry& e : Pool()) {
    if (!e.inUse && e.texture->descriptor() == desc) {
      // The old pixels stay, since giving a texture back does not drop them; a caller who needs a
      // blank one must clear it.
      e.inUse = true;
      e.lastUsedFrame = FrameNow();
      return e.texture.get();
    }
  }
  auto texture = std::make_unique<RenderTexture>(desc);
  texture->SetName("TempBuffer " + std::to_string(Pool().size()));
  RenderTexture* rt = texture.get();
  // Growing the vector moves the entries, but the textures sit on the heap, so pointers handed out
  // earlier stay valid.
  Pool().push_back({std::move(texture), true, FrameNow()});
  return rt;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
  return GetTemporary(RenderTextureDescriptor{width, height, depthBits, format, 1});
}

void RenderTexture::ReleaseTemporary(RenderTexture* rt) {
  for (PoolEntry& e : Pool())
    if (e.texture.get() == rt) {
      e.inUse = false;
      e.lastUsedFrame = FrameNow();
    }
}

void RenderTexture::CollectTemporaries() {
  const int now = FrameNow();
  auto& pool = Pool();
  pool.erase(std::remove_if(pool.begin(), pool.end(),
                            [&](const PoolEntry& e) {
                              // A texture given back in frame 100 survives the collection of frame
                              // 115 and goes in frame 116.
                              const bool stale = !e.inUse && now - e.lastUsedFrame > kPoolFrames;
                              if (stale && gActive == e.texture.get()) gActive = nullptr;
                              return stale;
                            }),
             pool.end());
}

size_t RenderTexture::TemporaryCount() { return Pool().size(); }

void RenderTexture::ClearTemporaries() {
  gActive = nullptr;
  // Entries in use go too, so pointers from GetTemporary must not be used after this.
  Pool().clear();
}

}  // namespace Engine
