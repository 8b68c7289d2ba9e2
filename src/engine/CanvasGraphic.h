#pragma once
// Canvas graphics as records: colour, ray target, geometry rebuild count; images (sprite, type,
// fill, pixels per unit), raw images and texts. Texts are measured with a fixed metric in place
// of font measurement: every UTF-16 unit is fontSize / 2 wide, a line is fontSize × lineSpacing
// high; with `wrap` a line breaks before the unit that would pass the rectangle's width.
// Threads: main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {

class Canvas;
class RectTransform;
class Sprite;
class Texture;

// What a component contributes to the layout of its rectangle, per axis (0 horizontal, 1
// vertical). A negative value means "no opinion"; the highest priority with an opinion wins.
class ILayoutElement {
 public:
  virtual void LayoutInput(int axis, float& min, float& preferred, float& flexible) const = 0;
  virtual int layoutPriority() const { return 0; }

 protected:
  ILayoutElement() = default;
  ILayoutElement(const ILayoutElement&) = default;
  ILayoutElement& operator=(const ILayoutElement&) = default;
  ~ILayoutElement() = default;
};

class Graphic : public Behaviour {
  KVRT_TYPE(Graphic, Behaviour, "Engine.Graphic")

 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  Color color = Color::white();
  bool raycastTarget = true;
  // The nearest canvas at or above the object.
  Canvas* canvas() const;
  RectTransform* rectTransform() const;
  // Marks the geometry for a rebuild; counted (nothing is drawn).
  void SetVerticesDirty() { ++geometryRebuilds_; }
  int32_t geometryRebuilds() const { return geometryRebuilds_; }

 private:
  int32_t geometryRebuilds_ = 0;
};

enum class ImageType : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic, public ILayoutElement {
  KVRT_TYPE(Image, Graphic, "Engine.Image")
  KVRT_MEMBERS(Image)

 public:
  Image() = default;
  Image(const Image&) = default;

  Ref<Sprite> sprite;
  ImageType type = ImageType::Simple;
  float fillAmount = 1;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillClockwise = true;
  int32_t fillOrigin = 0;
  bool preserveAspect = false;
  // The sprite's pixels per unit (100 without a sprite) over the canvas's reference pixels per
  // unit (100 without a canvas).
  virtual float pixelsPerUnit() const;
  // Preferred size: the sprite's size over pixelsPerUnit (0 without a sprite).
  void LayoutInput(int axis, float& min, float& preferred, float& flexible) const override;

 protected:
  float spritePixelsPerUnit() const;
  float referencePixelsPerUnit() const;
};

class RawImage final : public Graphic {
  KVRT_TYPE(RawImage, Graphic, "Engine.RawImage")

 public:
  RawImage() = default;
  RawImage(const RawImage&) = default;
  std::string texture;  // name of the texture shown; empty for none
  Ref<Texture> shown;   // the texture object named in `texture`
  // Shows the texture (none clears it): the object and its name.
  void SetTexture(Texture* t);
};

class Text : public Graphic, public ILayoutElement {
  KVRT_TYPE(Text, Graphic, "Engine.Text")
  KVRT_MEMBERS(Text)

 public:
  Text() = default;
  Text(const Text&) = default;

  const std::string& text() const { return text_; }
  virtual void SetText(std::string text);
  // Moves with every change of the text (the layout compares it to tell an unchanged text).
  std::uint32_t textVersion() const { return textVersion_; }
  float fontSize = 20;
  float lineSpacing = 1;
  bool wrap = false;

  // Width and height of `text` by the fixed metric; `maxWidth` < 0 means no wrapping.
  static float MeasureWidth(const std::string& text, float fontSize);
  static float MeasureHeight(const std::string& text, float fontSize, float lineSpacing, float maxWidth);
  void LayoutInput(int axis, float& min, float& preferred, float& flexible) const override;

 private:
  std::string text_;
  std::uint32_t textVersion_ = 0;
};

}  // namespace Engine
