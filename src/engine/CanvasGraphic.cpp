/*
 * Supplies the sizes that layout asks of images and texts. Both answer LayoutInput with minimum 0,
 * no opinion on flexible space and a preferred size, which an image takes from its sprite and
 * pixel density and a text from the fixed metric. Measuring stores nothing, so each call uses the
 * current fields.
 */
#include "engine/CanvasGraphic.h"

#include <utility>

#include "engine/BundleTypes.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace Engine {

namespace {
// UTF-16 units of the UTF-8 sequence starting with `lead`: 2 for four-byte sequences, 0 for
// continuation bytes, else 1.
int Utf16Units(unsigned char lead) {
  if ((lead & 0xC0) == 0x80) return 0;
  return lead >= 0xF0 ? 2 : 1;
}
}  // namespace

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }
RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

float Image::spritePixelsPerUnit() const { return sprite ? sprite->pixelsPerUnit() : 100.0f; }

float Image::referencePixelsPerUnit() const {
  const Canvas* c = canvas();
  return c ? c->referencePixelsPerUnit() : 100.0f;
}

float Image::pixelsPerUnit() const { return spritePixelsPerUnit() / referencePixelsPerUnit(); }

void Image::LayoutInput(int axis, float& min, float& preferred, float& flexible) const {
  min = 0;
  flexible = -1;
  if (!sprite) {
    preferred = 0;
    return;
  }
  const float ppu = pixelsPerUnit();
  const float side = axis == 0 ? sprite->rect().width : sprite->rect().height;
  // A 64-pixel side at 200 sprite pixels per unit on a canvas with reference 100 has ppu 2 and
  // prefers 32.
  preferred = ppu > 0 ? side / ppu : 0;
}

void Text::SetText(std::string text) {
  // An equal text leaves the version alone, so a layout that compares versions sees no change.
  if (text == text_) return;
  text_ = std::move(text);
  ++textVersion_;
  SetVerticesDirty();
}

float Text::MeasureWidth(const std::string& text, float size) {
  int widest = 0, line = 0;
  for (const char ch : text) {
    if (ch == '\n') {
      line = 0;
      continue;
    }
    line += Utf16Units(static_cast<unsigned char>(ch));
    if (line > widest) widest = line;
  }
  // At size 20 a longest line of 3 units gives 3 × 20 / 2 = 30.
  return static_cast<float>(widest) * size / 2;
}

float Text::MeasureHeight(const std::string& text, float size, float spacing, float maxWidth) {
  const float unit = size / 2;
  // Starts at 1, so an empty text is still one line high.
  int lines = 1;
  float x = 0;
  for (const char ch : text) {
    if (ch == '\n') {
      ++lines;
      x = 0;
      continue;
    }
    const float w = static_cast<float>(Utf16Units(static_cast<unsigned char>(ch))) * unit;
    // Testing x > 0 keeps a first unit wider than maxWidth from leaving an empty line before it.
    // At size 20 and maxWidth 25, "abc" breaks before c, which would reach 30.
    if (maxWidth >= 0 && x > 0 && x + w > maxWidth) {
      ++lines;
      x = 0;
    }
    x += w;
  }
  return static_cast<float>(lines) * size * spacing;
}

void Text::LayoutInput(int axis, float& min, float& preferred, float& flexible) const {
  min = 0;
  flexible = -1;
  if (axis == 0) {
    preferred = MeasureWidth(text_, fontSize);
    return;
  }
  const RectTransform* r = rectTransform();
  // The height wraps at the rectangle's present width, so the horizontal axis has to be laid out
  // before the vertical one.
  preferred = MeasureHeight(text_, fontSize, lineSpacing, wrap && r ? r->rect().width : -1.0f);
}

}  // namespace Engine

namespace Engine {

void RawImage::SetTexture(Texture* t) {
  shown = t;
  // The name is copied now; a later rename of the texture does not reach it.
  texture = t ? t->name() : std::string();
}

// Its member table is in CanvasMemberTables.cpp.
KVRT_BUNDLE_COMPONENT(Image);

}  // namespace Engine
