#pragma once
// Small display components of window and scene templates:
// - `UITweenMasterReset`: each time its object is enabled, resets its listed position, rotation,
//   scale, alpha and transform tweeners to their start and plays them forward (missing entries
//   skipped).
// - `UILabelTypeOverTime`: types the label's text (as it was at `Setup`) one character at a
//   time with `PauseInfo`'s pause after each; bracketed tags are skipped at once and take effect
//   when the whole text is set at the end, after which the label pops (0.9 to 1 over a second)
//   and the callback runs. One component types one text.
// - `Widget_AnimatedTextureColor`: every frame gives the texture widget on its object `color`.
// - `UIQueue`: stacks the queued children (`children`, filled by code) from the container's
//   origin, upward (`Down`) or downward (`Up`), each child's left edge at padding x; lays out once
//   per request and disables itself after each layout.
// - `UIRootManualWidth`: on screens taller than `maxAcceptAspectRatio` the UI root's manual height
//   follows `manualWidth` (height ÷ width × manualWidth, truncated); the root is put on fixed size.
// - `ClippedMesh`: lets the 3D meshes under it, shown inside a clipped panel, draw just above a
//   backdrop widget's draw call and be cut to the panel's screen rectangle ("_ClipRect").
// Threads: main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class Camera;
class UILabel;
class UIPanel;
class UIRoot;
class UITexture;
class UITweener;
class UIWidget;
}  // namespace Engine

class UITweenMasterReset : public SceneBehaviour {
  KVRT_TYPE(UITweenMasterReset, SceneBehaviour, "UITweenMasterReset")

 public:
  UITweenMasterReset() = default;
  UITweenMasterReset(const UITweenMasterReset& other) = default;
  std::vector<Engine::Ref<Engine::UITweener>> m_posTweens, m_rotTweens, m_scaleTweens, m_alphaTweens, m_transTweens;

 protected:
  void OnEnable() override;
};

// Seconds paused after a character.
struct PauseInfo {
  float dotPause = 0;
  float commaPause = 0;
  float spacePause = 0;
  float normalPause = 0;
  float PauseAfter(char c) const;
};

class UILabelTypeOverTime : public SceneBehaviour {
  KVRT_TYPE(UILabelTypeOverTime, SceneBehaviour, "UILabelTypeOverTime")

 public:
  UILabelTypeOverTime() = default;
  UILabelTypeOverTime(const UILabelTypeOverTime& other) : SceneBehaviour(other), pauseInfo(other.pauseInfo) {}
  int32_t index = 0;
  std::string actualText;
  PauseInfo pauseInfo;
  // Takes the label on the object and its text, stores the callback and types the first character.
  void Setup(std::function<void()> onDoneTyping);
  bool formatting() const { return _formatting; }

 private:
  void ReproduceText();
  std::string Write(char c);
  Engine::Routine PauseBetweenChars(char c);
  Engine::Ref<Engine::UILabel> _logTextBox;
  std::string _finalText;
  bool _formatting = false;
  std::function<void()> _onDoneTyping;
};

class Widget_AnimatedTextureColor : public SceneBehaviour {
  KVRT_TYPE(Widget_AnimatedTextureColor, SceneBehaviour, "Widget_AnimatedTextureColor")

 public:
  Widget_AnimatedTextureColor() = default;
  Widget_AnimatedTextureColor(const Widget_AnimatedTextureColor& other) : SceneBehaviour(other), color(other.color) {}
  Engine::Color color = Engine::Color::white();

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::UITexture> mTexture;
};

class UIQueue : public SceneBehaviour {
  KVRT_TYPE(UIQueue, SceneBehaviour, "UIQueue")

 public:
  UIQueue() = default;
  UIQueue(const UIQueue& other)
      : SceneBehaviour(other), direction(other.direction), hideInactive(other.hideInactive),
        keepWithinPanel(other.keepWithinPanel), padding(other.padding) {}
  enum class Direction : int32_t { Up = 0, Down = 1 };
  Direction direction = Direction::Down;
  bool hideInactive = true;
  bool keepWithinPanel = false;
  Engine::Vector2 padding;
  // True requests a layout and enables the component; false does nothing.
  void SetRepositionNow(bool on);
  std::deque<Engine::Ref<Engine::Transform>>& children() { return mChildren; }
  void SetChildren(std::deque<Engine::Ref<Engine::Transform>> queued) { mChildren = std::move(queued); }
  virtual void Reposition();
  virtual void Init();
  bool initDone() const { return mInitDone; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void LayOutChildren();
  Engine::Ref<Engine::UIPanel> mPanel;
  bool mInitDone = false;
  bool mReposition = false;
  std::deque<Engine::Ref<Engine::Transform>> mChildren;
};

class UIRootManualWidth : public SceneBehaviour {
  KVRT_TYPE(UIRootManualWidth, SceneBehaviour, "UIRootManualWidth")

 public:
  UIRootManualWidth() = default;
  UIRootManualWidth(const UIRootManualWidth& other)
      : SceneBehaviour(other), manualWidth(other.manualWidth), maxAcceptAspectRatio(other.maxAcceptAspectRatio) {}
  int32_t manualWidth = 0;
  float maxAcceptAspectRatio = 1.67f;
  // Found among the children on first use.
  Engine::Camera* cam();
  Engine::UIRoot* uiRoot();
  void UpdateHeight();

 protected:
  void OnEnable() override { UpdateHeight(); }

 private:
  Engine::Rect _lastPixelRect;
  Engine::Ref<Engine::Camera> _cam;
  Engine::Ref<Engine::UIRoot> _uiRoot;
};

class ClippedMesh : public SceneBehaviour {
  KVRT_TYPE(ClippedMesh, SceneBehaviour, "ClippedMesh")

 public:
  ClippedMesh() = default;
  ClippedMesh(const ClippedMesh& other) : SceneBehaviour(other), backdrop(other.backdrop) {}
  Engine::Ref<Engine::UIWidget> backdrop;
  // Swaps each renderer's first material to its clipping shader ("HQ" read as "LQ", then
  // " (Clipping)"), skipping the subtrees of children named "FX".
  void SetClipShaderRecursively(Engine::Transform* root);
  // "_ClipRect" on every renderer's material, "FX" children included.
  void SetClipBoundsRecursively(Engine::Transform* root);
  void SetClipQueueRecursively(Engine::Transform* root);
  void Step();
  int32_t queue() const { return _queue; }
  int32_t waitToChangeClip() const { return _waitToChangeClip; }
  Engine::Vector4 lastClipBounds() const { return _lastClipBounds; }

 protected:
  void Start() override;
  void Update() override { Step(); }

 private:
  Engine::Ref<Engine::UIPanel> _panel;
  Engine::Vector4 _lastClipBounds{0, 0, 5000, 5000};
  int32_t _queue = 4000;
  int32_t _waitToChangeClip = 0;
  bool _setInitialQueue = false;
};
