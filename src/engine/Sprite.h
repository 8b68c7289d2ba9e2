#pragma once
// Sprites: a rectangle of a texture with a pivot, a pixels-per-unit scale and a nine-slice border;
// atlases that hold sprites by name; and the renderer that draws one as a quad tinted by its colour.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace Engine {

class Sprite final : public Asset {
  KVRT_TYPE(Sprite, Object, "Engine.Sprite")

 public:
  // `pivot` is normalised within the rect ((0.5, 0.5) the centre). Nullptr, with a logged error,
  // when the texture is missing, the rect leaves it or the scale is not positive.
  static Sprite* Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                        Vector4 border = {});

  Sprite(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border);
  Sprite(const Sprite&) = default;

  Texture2D* texture() const { return texture_.get(); }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  // In pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Left, bottom, right, top in pixels.
  Vector4 border() const { return border_; }
  bool packed() const { return packed_; }
  void SetPacked(bool packed) { packed_ = packed; }
  // Local box of the quad, pivot at the origin.
  Bounds bounds() const;

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Vector4 border_;
  bool packed_ = false;
};

// Sprites packed together, found by name.
class SpriteAtlas final : public Asset {
  KVRT_TYPE(SpriteAtlas, Object, "Engine.SpriteAtlas")

 public:
  explicit SpriteAtlas(std::string name) : Asset(std::move(name)) {}
  void Add(Sprite* sprite);
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  // The sprite of that name (also with the " (Clone)" suffix stripped); nullptr when none.
  Sprite* GetSprite(std::string_view name) const;
  std::vector<Sprite*> GetSprites() const;
  bool CanBindTo(const Sprite* sprite) const;

 private:
  std::vector<Ref<Sprite>> sprites_;
};

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer final : public Renderer {
  KVRT_TYPE(SpriteRenderer, Renderer, "Engine.SpriteRenderer")

 public:
  SpriteRenderer();
  SpriteRenderer(const SpriteRenderer& other);
  ~SpriteRenderer() override;

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  // Size in local units for sliced and tiled drawing (the sprite's size in simple mode).
  Vector2 size() const;
  void SetSize(Vector2 s) { size_ = s; }

  Bounds localBounds() const override;
  const Mesh* MeshForDrawing(Matrix4x4& localToWorld) override;

 protected:
  // Takes the built-in sprite material when none is set.
  void OnAttached() override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{0, 0};
  std::unique_ptr<Mesh> quad_;
};

}  // namespace Engine
