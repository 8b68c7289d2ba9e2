#pragma once
// The game's canvas controls: a button with a shared press cooldown and long-press events, an
// image with an adjustable pixels-per-unit value, self-localising texts, a sliding on/off switch,
// a content-size fitter with limits and directional navigation among chosen selectables.
//
// OVButton: a click is accepted 0.25 s (real time) after the last accepted click of any OVButton,
// or always with `_ignorePressCooldown`; the click that ends a long press does nothing. A press
// held for LongPressDuration (0.5 s unless `_customLongPressDuration` > 0) fires `_onLongPress`,
// then `_onLongPressStay` every frame and `_onLongPressEnd` on release; a shorter press fires
// `_onLongPressCancel` and its click.
// OVRichTextLabel / OVText: once "Main"'s core has loaded its managers, the text becomes the chart
// text of its id (system chart with `useSystemLocalization`). With the global setting
// `showUnlocalizedLabels` on, a label still not localised that may show the marker keeps a text
// starting with a digit (counted as localised) and shows "UNLOCALIZED: P" otherwise.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/CanvasLayout.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Routine.h"
#include "util/core/CoreSharedUtils.h"

namespace Engine {
class Material;
class RectTransform;
}  // namespace Engine
class CoreAudioSource;

// A font asset of the rich-text kit. `defaultFontAsset` is the kit's default (none until set).
class OVFontAsset final : public Engine::Asset {
  KVRT_TYPE(OVFontAsset, Engine::Object, "OVFontAsset")

 public:
  explicit OVFontAsset(std::string name) : Engine::Asset(std::move(name)) {}
  OVFontAsset(const OVFontAsset&) = default;
  static OVFontAsset* defaultFontAsset();
  static void SetDefaultFontAsset(OVFontAsset* font);
};

// Four corner colours of a text's gradient.
struct OVVertexGradient {
  Engine::Color topLeft = Engine::Color::white(), topRight = Engine::Color::white();
  Engine::Color bottomLeft = Engine::Color::white(), bottomRight = Engine::Color::white();
  bool operator==(const OVVertexGradient&) const = default;
};

// A stored colour-gradient preset of the rich-text kit.
class OVColorGradient final : public Engine::Asset {
  KVRT_TYPE(OVColorGradient, Engine::Object, "OVColorGradient")

 public:
  explicit OVColorGradient(std::string name) : Engine::Asset(std::move(name)) {}
  OVColorGradient(const OVColorGradient&) = default;
  OVVertexGradient colors;
};

// Each returns whether the stored value changed.
class OVUISetPropertyUtility {
 public:
  static bool SetColor(Engine::Color& current, Engine::Color newValue) {
    if (current.r == newValue.r && current.g == newValue.g && current.b == newValue.b && current.a == newValue.a) return false;
    current = newValue;
    return true;
  }
  template <class T>
  static bool SetStruct(T& current, const T& newValue) {
    if (current == newValue) return false;
    current = newValue;
    return true;
  }
};

class OVButton : public Engine::Button {
  KVRT_TYPE(OVButton, Engine::Button, "OVButton")
  KVRT_MEMBERS(OVButton)

 public:
  static constexpr float GLOBAL_BUTTON_LONGPRESS_DURATION = 0.5f;
  static constexpr float GLOBAL_BUTTON_COOLDOWN = 0.25f;

  OVButton() = default;
  OVButton(const OVButton& other)
      : Engine::Button(other),
        _customLongPressDuration(other._customLongPressDuration),
        _ignorePressCooldown(other._ignorePressCooldown),
        _clickSound(other._clickSound) {}

  Engine::Delegate<void(float)> _onLongPressProgress;
  Engine::Delegate<void()> _onLongPressCancel, _onLongPress, _onLongPressStay, _onLongPressEnd;
  float _customLongPressDuration = -1;
  bool _ignorePressCooldown = false;
  Engine::Ref<CoreAudioSource> _clickSound;

  // Click sound and all state sprites to none.
  void ClearAssetReferences();

  float LongPressDuration() const { return _customLongPressDuration > 0 ? _customLongPressDuration : GLOBAL_BUTTON_LONGPRESS_DURATION; }
  bool isBeingLongPressed() const { return _isBeingLongPressed; }
  static void FastPlayModeReset() { _timeOfLastButtonPress = 0; }

  void OnPointerClick(Engine::PointerEventData& data) override;
  virtual void DoClick(Engine::PointerEventData& data);

 protected:
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnPointerExit(Engine::PointerEventData& data) override;
  void Update() override;
  void OnDisable() override;

 private:
  void EndPress();
  bool _wasLongPressed = false;
  bool _isStartingLongPress = false;
  bool _isBeingLongPressed = false;
  float _longPressCurrentDuration = 0;
  inline static float _timeOfLastButtonPress = 0;
};

// OVImage can take its picture from a bundle: with `m_UseBundledImage` and an image def id it
// loads the def's picture at `m_BundledImageQuality` when it wakes in the running game
// (`m_OnLoadingStarted`, then `m_OnLoadingCompleted` when it arrived or failed). Until a picture
// arrives it draws nothing.
class OVImage : public Engine::Image {
  KVRT_TYPE(OVImage, Engine::Image, "OVImage")

 public:
  OVImage() = default;
  OVImage(const OVImage& other)
      : Engine::Image(other),
        m_UseBundledImage(other.m_UseBundledImage),
        m_BundledImageDefID(other.m_BundledImageDefID),
        m_BundledImageQuality(other.m_BundledImageQuality),
        m_LoadingGroup(other.m_LoadingGroup),
        m_useOverridePixelsPerUnit(other.m_useOverridePixelsPerUnit),
        m_overridePixelsPerUnit(other.m_overridePixelsPerUnit) {}

  bool m_UseBundledImage = false;
  std::string m_BundledImageDefID;
  CoreSharedUtils::EImageQuality m_BundledImageQuality = CoreSharedUtils::EImageQuality::LQ;
  Engine::Ref<Engine::GameObject> m_LoadingGroup;
  Engine::Delegate<void()> m_OnLoadingStarted, m_OnLoadingCompleted;

  bool useOverridePixelsPerUnit() const { return m_useOverridePixelsPerUnit; }
  void SetUseOverridePixelsPerUnit(bool value) {
    if (OVUISetPropertyUtility::SetStruct(m_useOverridePixelsPerUnit, value)) SetVerticesDirty();
  }
  float overridePixelsPerUnit() const { return m_overridePixelsPerUnit; }
  void SetOverridePixelsPerUnit(float value) {
    if (OVUISetPropertyUtility::SetStruct(m_overridePixelsPerUnit, value)) SetVerticesDirty();
  }
  float pixelsPerUnit() const override {
    return (m_useOverridePixelsPerUnit ? m_overridePixelsPerUnit : spritePixelsPerUnit()) / referencePixelsPerUnit();
  }
  bool useBundledImage() const { return m_UseBundledImage; }
  CoreSharedUtils::EImageQuality bundledImageQuality() const { return m_BundledImageQuality; }
  Engine::GameObject* loadingGroup() const { return m_LoadingGroup.get(); }
  // False while it waits for its bundle picture without a sprite: nothing is drawn.
  bool producesGeometry() const;

  // Looks the image def up and loads its picture into the image; an unknown id is logged.
  void DownloadAndAssignBundledImage();

 protected:
  void Awake() override;

 private:
  bool m_useOverridePixelsPerUnit = false;
  float m_overridePixelsPerUnit = 100;
};

class OVRichTextLabel : public Engine::Text {
  KVRT_TYPE(OVRichTextLabel, Engine::Text, "OVRichTextLabel")
  KVRT_MEMBERS(OVRichTextLabel)

 public:
  OVRichTextLabel() = default;
  OVRichTextLabel(const OVRichTextLabel& other)
      : Engine::Text(other),
        showUnlocalized(other.showUnlocalized),
        localizationDefID(other.localizationDefID),
        systemLocalizationDefID(other.systemLocalizationDefID),
        useSystemLocalization(other.useSystemLocalization),
        font(other.font),
        fontSharedMaterial(other.fontSharedMaterial),
        fontMaterial(other.fontMaterial),
        enableAutoSizing(other.enableAutoSizing),
        fontSizeMin(other.fontSizeMin),
        fontSizeMax(other.fontSizeMax),
        fontStyle(other.fontStyle),
        enableVertexGradient(other.enableVertexGradient),
        colorGradient(other.colorGradient),
        colorGradientPreset(other.colorGradientPreset) {}

  bool showUnlocalized = true;
  std::string localizationDefID;
  std::string systemLocalizationDefID;
  bool useSystemLocalization = false;
  // Rich-text look: font asset, the shared and the instance material it renders with, auto-size
  // limits, style flags and the vertex gradient.
  Engine::Ref<OVFontAsset> font;
  Engine::Ref<Engine::Material> fontSharedMaterial;
  Engine::Ref<Engine::Material> fontMaterial;
  bool enableAutoSizing = false;
  float fontSizeMin = 18, fontSizeMax = 72;
  int32_t fontStyle = 0;
  bool enableVertexGradient = false;
  OVVertexGradient colorGradient;
  Engine::Ref<OVColorGradient> colorGradientPreset;
  // The material the label renders with: its own instance, else the shared one.
  Engine::Material* renderedMaterial() const;
  // Font, materials and gradient preset to none.
  void ClearAssetReferences();

  bool hasBeenLocalized() const { return _hasBeenLocalized; }

  static constexpr const char* kUnlocalizedMarker = "UNLOCALIZED: P";

 protected:
  void Awake() override;
  // Plain texts always localise; rich-text labels only with an id.
  virtual bool LocalizesAlways() const { return false; }

 private:
  static Engine::Routine Localize(Engine::Ref<OVRichTextLabel> self);
  bool _hasBeenLocalized = false;
};

class OVText final : public OVRichTextLabel {
  KVRT_TYPE(OVText, OVRichTextLabel, "OVText")

 public:
  OVText() = default;
  OVText(const OVText&) = default;

 protected:
  bool LocalizesAlways() const override { return true; }
};

class OVToggleSlider : public Engine::Selectable {
  KVRT_TYPE(OVToggleSlider, Engine::Selectable, "OVToggleSlider")

 public:
  enum class ToggleTransition : int32_t { None = 0, Fade = 1 };
  OVToggleSlider() = default;
  OVToggleSlider(const OVToggleSlider& other)
      : Engine::Selectable(other),
        toggleTransition(other.toggleTransition),
        graphic(other.graphic),
        m_ContentRect(other.m_ContentRect),
        m_ContentGraphic(other.m_ContentGraphic),
        m_ContentColorOff(other.m_ContentColorOff),
        m_ContentColorOn(other.m_ContentColorOn),
        m_HandleRect(other.m_HandleRect),
        m_TweenDuration(other.m_TweenDuration),
        m_IgnoreTimeScale(other.m_IgnoreTimeScale),
        m_ToggleSound(other.m_ToggleSound),
        m_IsOn(other.m_IsOn) {}

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Engine::Ref<Engine::Graphic> graphic;
  Engine::Delegate<void(bool)> onValueChanged;
  Engine::Ref<Engine::RectTransform> m_ContentRect;
  Engine::Ref<Engine::Graphic> m_ContentGraphic;
  Engine::Color m_ContentColorOff{0, 0, 0, 0}, m_ContentColorOn{0, 0, 0, 0};
  Engine::Ref<Engine::RectTransform> m_HandleRect;
  float m_TweenDuration = 0.25f;
  bool m_IgnoreTimeScale = false;
  // Played as an interface sound when the user toggles (none: silent).
  Engine::Ref<CoreAudioSource> m_ToggleSound;

  bool isOn() const { return m_IsOn; }
  void Set(bool value) { Set(value, true); }
  void Set(bool value, bool sendCallback);
  void SetInstant(bool value, bool sendCallback);
  void OnPointerClick(Engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Change(bool value, bool sendCallback, bool instant);
  void PlayEffect(bool instant);
  void UpdateSlider(bool instant);
  bool m_IsOn = false;
};

// A content-size fitter whose sizes stay within limits (the minimum wins over the maximum).
class OVContentSizeFitter : public Engine::ContentSizeFitter {
  KVRT_TYPE(OVContentSizeFitter, Engine::ContentSizeFitter, "OVContentSizeFitter")

 public:
  OVContentSizeFitter() = default;
  OVContentSizeFitter(const OVContentSizeFitter&) = default;
  float m_MaxWidth = std::numeric_limits<float>::infinity(), m_MinWidth = 0;
  float m_MaxHeight = std::numeric_limits<float>::infinity(), m_MinHeight = 0;

 protected:
  float FittedSize(int axis, float measured) const override;
};

class SelectableExtensions {
 public:
  // The candidate best in front of `from` along `direction` (in `from`'s local rotation): the
  // highest dot / distance² from the point where the direction leaves `from`'s rectangle. With
  // nothing in front (and wrong directions not allowed), the best behind.
  static Engine::Selectable* FindSelectableFromCandidates(Engine::Selectable* from, const std::vector<Engine::Selectable*>& candidates,
                                                          Engine::Vector3 direction, bool ignoreWrongDirection);
  static Engine::Selectable* FindSelectableOnLeftFromCandidates(Engine::Selectable* from, const std::vector<Engine::Selectable*>& c);
  static Engine::Selectable* FindSelectableOnRightFromCandidates(Engine::Selectable* from, const std::vector<Engine::Selectable*>& c);
  static Engine::Selectable* FindSelectableOnUpFromCandidates(Engine::Selectable* from, const std::vector<Engine::Selectable*>& c);
  static Engine::Selectable* FindSelectableOnDownFromCandidates(Engine::Selectable* from, const std::vector<Engine::Selectable*>& c);
  static void AssignNavigation(Engine::Selectable* s, Engine::Selectable* up, Engine::Selectable* down, Engine::Selectable* left,
                               Engine::Selectable* right);
  // Where `direction` (local) leaves the rectangle, in local coordinates.
  static Engine::Vector3 GetPointOnRectEdge(const Engine::RectTransform* rect, Engine::Vector2 direction);
};
