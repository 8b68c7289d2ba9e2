/*
 * Cuts rectangles out of textures as sprites, groups them in atlases and draws them as textured
 * quads. Sprite::Create checks the rectangle and scale that later divisions rely on. A
 * SpriteRenderer derives its local bounds from the sprite or, outside Simple mode, from its own
 * size, and MeshForDrawing builds the quad on those bounds, so what is drawn and what is measured
 * agree.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/RenderMath.h"
#include "engine/Shader.h"

namespace Engine {

// ---- Sprite ----

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
  if (!texture) {
    Debug::LogError("Sprite.Create: no texture");
    return nullptr;
  }
  const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                      rect.x + rect.width <= static_cast<float>(texture->width()) &&
                      rect.y + rect.height <= static_cast<float>(texture->height());
  // Written as a negated comparison so that a NaN scale is refused along with zero and negative
  // ones; bounds() divides by it.
  if (!inside || !(pixelsPerUnit > 0)) {
    Debug::LogError("Sprite.Create: the rectangle or scale does not fit texture '" + texture->name() + "'", texture);
    return nullptr;
  }
  return Asset::Make<Sprite>(texture, rect, pivot, pixelsPerUnit, border);
}

Sprite::Sprite(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : Asset(texture ? texture->name() : std::string()),
      texture_(texture),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {}

Bounds Sprite::bounds() const {
  // Pixels become units here and the pivot is a fraction of the size. A 100 by 50 rectangle at 100
  // pixels per unit with pivot (0.5, 0.5) runs from (-0.5, -0.25) to (0.5, 0.25).
  const float w = rect_.width / pixelsPerUnit_, h = rect_.height / pixelsPerUnit_;
  const Vector3 mn{-pivot_.x * w, -pivot_.y * h, 0};
  Bounds b;
  b.SetMinMax(mn, mn + Vector3{w, h, 0});
  return b;
}

// ---- SpriteAtlas ----

void SpriteAtlas::Add(Sprite* sprite) {
  if (!sprite) return;
  sprite->SetPacked(true);
  sprites_.emplace_back(sprite);
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  constexpr std::string_view kClone = " (Clone)";
  // One clone suffix is dropped, so "icon (Clone)" finds "icon". A name made of the suffix alone
  // is kept whole, as it would otherwise become empty.
  if (name.size() > kClone.size() && name.substr(name.size() - kClone.size()) == kClone)
    name = name.substr(0, name.size() - kClone.size());
  for (const auto& s : sprites_)
    if (s && s->name() == name) return s.get();
  return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
  std::vector<Sprite*> out;
  for (const auto& s : sprites_)
    if (s) out.push_back(s.get());
  return out;
}

// Matches the sprite object itself, not its name, so a different sprite with an equal name does
// not count.
bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
  return std::any_of(sprites_.begin(), sprites_.end(), [&](const auto& s) { return s.get() == sprite; });
}

// ---- SpriteRenderer ----

SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Renderer(o),
      sprite_(o.sprite_),
      color_(o.color_),
      flipX_(o.flipX_),
      flipY_(o.flipY_),
      drawMode_(o.drawMode_),
      size_(o.size_) {}

void SpriteRenderer::OnAttached() {
  // A material that is already set is kept; the shared default fills in only when there is none.
  // If the shader isn't found, nothing is cached and the next attach tries again.
  if (sharedMaterial()) return;
  static Ref<Material> shared;  // one per run of the asset store
  if (!shared)
    if (Shader* s = Shader::Find("Sprites/Default")) {
      shared = Asset::Make<Material>(s);
      shared->SetName("Sprites-Default");
    }
  SetSharedMaterial(shared.get());
}

Vector2 SpriteRenderer::size() const {
  if (drawMode_ != SpriteDrawMode::Simple || !sprite_) return size_;
  const Vector3 s = sprite_->bounds().size();
  return {s.x, s.y};
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_) return {};
  if (drawMode_ == SpriteDrawMode::Simple) return sprite_->bounds();
  const Vector2 p = sprite_->pivot();
  const Rect r = sprite_->rect();
  const Vector3 mn{-p.x / r.width * size_.x, -p.y / r.height * size_.y, 0};
  Bounds b;
  b.SetMinMax(mn, mn + Vector3{size_.x, size_.y, 0});
  return b;
}

const Mesh* SpriteRenderer::MeshForDrawing(Matrix4x4& localToWorld) {
  Sprite* s = sprite_.get();
  if (!s || !s->texture()) return nullptr;
  if (!quad_) quad_ = std::make_unique<Mesh>("sprite quad");
  const Bounds b = localBounds();
  const Vector3 mn = b.min(), mx = b.max();
  const Rect r = s->rect();
  const float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
  // Texture coordinates are the rectangle's share of the whole texture: x = 32, width 32 in a
  // texture 128 wide gives 0.25 to 0.5. A flip swaps the two ends and leaves the corners in place,
  // so the triangles' winding stays the same.
  float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  quad_->SetVertices({{mn.x, mn.y, 0}, {mx.x, mn.y, 0}, {mn.x, mx.y, 0}, {mx.x, mx.y, 0}});
  quad_->SetUV({{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}});
  quad_->SetColors(std::vector<Color>(4, color_));
  // Corners run bottom left, bottom right, top left, top right. Both triangles wind the same way
  // and share the edge between corners 1 and 2; changing the corner order means changing the
  // coordinates and these indices with it.
  quad_->SetTriangles({0, 2, 1, 2, 3, 1});
  localToWorld = LocalToWorld(transform());
  return quad_.get();
}

}  // namespace Engine
