/*
 * Runs small display components that keep widgets, layouts and meshes in step with their
 * surroundings. The typing label drives itself through a coroutine that re-enters the same loop
 * after each pause. The queue works on request: a flag and the enabled state together bring about
 * one layout in LateUpdate, after which the component sleeps again. The root sizing and the mesh
 * clipping remember the last values they applied and do nothing while these are unchanged;
 * clipping checks every frame, root sizing on enable or when called.
 */
#include "ui/hud/UIDisplayWidgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/logging/Dbg.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"

// --- UITweenMasterReset ---

void UITweenMasterReset::OnEnable() {
  for (auto* list : {&m_posTweens, &m_rotTweens, &m_scaleTweens, &m_alphaTweens, &m_transTweens})
    for (const auto& tweener : *list) {
      if (!tweener) continue;
      // Set before the reset, whichever way the tweener last ran.
      tweener->direction = Engine::UITweener::Direction::Forward;
      tweener->ResetToBeginning();
      tweener->PlayForward();
    }
}

// --- UILabelTypeOverTime ---

float PauseInfo::PauseAfter(char c) const {
  switch (c) {
    case '.': return dotPause;
    case ',': return commaPause;
    case ' ': return spacePause;
    default: return normalPause;
  }
}

// An object without a label, or with an empty one, has nothing to type, so the callback already
// runs inside this call. The index is not set back here, so typing goes on from wherever it
// stands.
void UILabelTypeOverTime::Setup(std::function<void()> onDoneTyping) {
  _logTextBox = GetComponent<Engine::UILabel>();
  _finalText = _logTextBox ? _logTextBox->text : std::string();
  _onDoneTyping = std::move(onDoneTyping);
  ReproduceText();
}

// Each pass runs through bracketed characters without a pause, types one visible character and
// returns; the coroutine calls back in for the next. For "[b]Hi[/b]" the first pass skips "[b]"
// and types "H", the second types "i", and the third skips "[/b]", reaches the end and sets the
// whole text with its tags. Without a callback it stops there, with no pop.
void UILabelTypeOverTime::ReproduceText() {
  while (true) {
    if (index >= static_cast<int32_t>(_finalText.size())) {
      if (_logTextBox) _logTextBox->text = _finalText;
      if (!_onDoneTyping) return;
      if (Engine::UILabel* label = _logTextBox.get()) {
        Engine::Ref<Engine::Transform> shown = label->transform();
        shown->SetLocalScale(Engine::Vector3::one() * 0.9f);
        // The tween outlives this call, so its lambdas hold a reference to the transform and test
        // it each time. OutBack overshoots 1 briefly before settling.
        auto pop = Engine::Tween::To(
            [shown] {
              Engine::TweenValue v;
              if (shown) v.v[0] = shown->localScale().x;
              return v;
            },
            [shown](Engine::TweenValue v) {
              if (shown) shown->SetLocalScale(Engine::Vector3::one() * v.v[0]);
            },
            Engine::TweenValue{{1, 0, 0, 0}}, 1, 1.0f);
        pop->SetEase(Engine::Ease::OutBack);
      }
      // Runs as soon as the pop has been started, without waiting for its second to pass.
      _onDoneTyping();
      return;
    }
    const char c = _finalText[static_cast<size_t>(index)];
    if (c == '[') {
      _formatting = true;
    } else if (c == ']') {
      _formatting = false;
    } else if (!_formatting) {
      actualText = Write(c);
      // Advance before the coroutine starts, as the next pass reads the index to find its
      // character.
      ++index;
      StartCoroutine(PauseBetweenChars(c));
      return;
    }
    ++index;
  }
}

std::string UILabelTypeOverTime::Write(char c) {
  std::string typed = actualText + c;
  if (_logTextBox) _logTextBox->text = typed;
  return typed;
}

Engine::Routine UILabelTypeOverTime::PauseBetweenChars(char c) {
  co_yield Engine::WaitForSeconds{pauseInfo.PauseAfter(c)};
  ReproduceText();
}

// --- Widget_AnimatedTextureColor ---

void Widget_AnimatedTextureColor::Awake() { mTexture = GetComponent<Engine::UITexture>(); }

// The texture is looked up once in Awake; without one this does nothing.
void Widget_AnimatedTextureColor::Update() {
  if (Engine::UITexture* texture = mTexture.get()) texture->color = color;
}

// --- UIQueue ---

void UIQueue::SetRepositionNow(bool on) {
  // Enabling is needed because the component disables itself after each layout, and LateUpdate is
  // what serves the request.
  if (!on) return;
  mReposition = true;
  SetEnabled(true);
}

void UIQueue::Init() {
  mInitDone = true;
  mPanel = GetComponentInParent<Engine::UIPanel>();
}

void UIQueue::Start() {
  Init();
  Reposition();
  SetEnabled(false);
}

void UIQueue::LateUpdate() {
  if (mReposition) Reposition();
  SetEnabled(false);
}

// An active component that has not started yet only notes the request, since Start initialises and
// lays out anyway. An inactive or disabled one is initialised here and laid out at once.
void UIQueue::Reposition() {
  if (!mInitDone && isActiveAndEnabled()) {
    mReposition = true;
    return;
  }
  if (!mInitDone) Init();
  mReposition = false;
  if (!mChildren.empty()) LayOutChildren();
  // The kit records hold no panel bounds to constrain to: keepWithinPanel keeps the layout.
}

namespace {

// The bounds of the widgets under `child`, in its own space.
Engine::Bounds UIQueueChildBounds(Engine::Transform* child, bool includeInactive) {
  bool any = false;
  Engine::Vector3 lo, hi;
  for (Engine::UIWidget* w : child->gameObject()->GetComponentsInChildren<Engine::UIWidget>(includeInactive)) {
    const Engine::Vector2 pivot = w->pivotOffset();
    const float width = static_cast<float>(w->width), height = static_cast<float>(w->height);
    const float left = -pivot.x * width, bottom = -pivot.y * height;
    for (const Engine::Vector3 corner : {Engine::Vector3{left, bottom, 0}, Engine::Vector3{left + width, bottom + height, 0}}) {
      const Engine::Vector3 p = child->InverseTransformPoint(w->transform()->TransformPoint(corner));
      // The first corner seeds the box; otherwise the initial values of lo and hi would count as a
      // point of it.
      if (!any) {
        lo = hi = p;
        any = true;
      }
      lo = Engine::Vector3::Min(lo, p);
      hi = Engine::Vector3::Max(hi, p);
    }
  }
  Engine::Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

}  // namespace

// Each child is moved so that its near edge lies padding.y past the offset, which then grows by
// its height plus padding on both sides. With two children 40 high, centred on their pivots, and
// padding.y 5, Down gives y = 25 and 75, Up gives -25 and -75. Every non-null entry takes a place,
// even when its widgets are inactive.
void UIQueue::LayOutChildren() {
  float offset = 0;
  for (const auto& ref : mChildren) {
    Engine::Transform* child = ref.get();
    if (!child) continue;
    Engine::Bounds b = UIQueueChildBounds(child, !hideInactive);
    const Engine::Vector3 scale = child->localScale();
    Engine::Vector3 lo = Engine::Vector3::Scale(b.min(), scale), hi = Engine::Vector3::Scale(b.max(), scale);
    // Stretches the box to include the child's own origin, so a child whose widgets lie off to one
    // side also reserves the gap.
    lo = Engine::Vector3::Min(lo, Engine::Vector3::zero());
    hi = Engine::Vector3::Max(hi, Engine::Vector3::zero());
    b.SetMinMax(lo, hi);
    Engine::Vector3 p = child->localPosition();
    p.x = b.extents.x - b.center.x + padding.x;
    p.y = direction == Direction::Up ? -(offset + b.extents.y + b.center.y + padding.y)
                                     : offset + b.extents.y - b.center.y + padding.y;
    child->SetLocalPosition(p);
    offset += b.size().y + 2 * padding.y;
  }
}

// --- UIRootManualWidth ---

Engine::Camera* UIRootManualWidth::cam() {
  if (!_cam) _cam = GetComponentInChildren<Engine::Camera>(true);
  return _cam.get();
}

Engine::UIRoot* UIRootManualWidth::uiRoot() {
  if (!_uiRoot) _uiRoot = GetComponentInChildren<Engine::UIRoot>(true);
  return _uiRoot.get();
}

// With manualWidth 720, a 1080 × 2160 view has ratio 2 and gets manual height 1440. At or below
// the limit the height stays as it is. The rectangle is remembered before these checks, so
// changing manualWidth alone has no effect until the view's size or position changes.
void UIRootManualWidth::UpdateHeight() {
  Engine::Camera* camera = cam();
  Engine::UIRoot* root = uiRoot();
  if (!camera || !root) return;
  const Engine::Rect rect = camera->pixelRect();
  if (rect == _lastPixelRect) return;
  _lastPixelRect = rect;
  if (root->scalingStyle != Engine::UIRoot::Scaling::FixedSize) root->scalingStyle = Engine::UIRoot::Scaling::FixedSize;
  if (rect.width <= 0) return;
  const float ratio = rect.height / rect.width;
  if (ratio <= maxAcceptAspectRatio) return;
  const auto height = static_cast<int32_t>(ratio * static_cast<float>(manualWidth));
  if (root->manualHeight != height) root->manualHeight = height;
}

// --- ClippedMesh ---

namespace {

// Parents come before children. The "FX" test is made on children only, so a starting transform of
// that name is still visited.
template <class Visit>
void ClippedMeshVisit(Engine::Transform* t, bool skipFx, const Visit& visit) {
  if (!t) return;
  for (Engine::Renderer* r : t->gameObject()->GetComponents<Engine::Renderer>()) visit(*r);
  for (int i = 0; i < t->childCount(); ++i) {
    Engine::Transform* child = t->GetChild(i);
    if (skipFx && child->gameObject()->name() == "FX") continue;
    ClippedMeshVisit(child, skipFx, visit);
  }
}

// "Skin HQ" becomes "Skin LQ (Clipping)". The suffix is added whatever the name already ends in,
// so this expects the name of an unclipped shader.
std::string ClippingShaderName(std::string name) {
  for (size_t at = name.find("HQ"); at != std::string::npos; at = name.find("HQ", at + 2)) name.replace(at, 2, "LQ");
  return name + " (Clipping)";
}

// The camera that draws the widgets of `layer`.
Engine::Camera* ClippedMeshCameraFor(int layer) {
  for (Engine::Camera* c : Engine::Camera::allCameras())
    if ((c->cullingMask & (1 << layer)) != 0) return c;
  return nullptr;
}

}  // namespace

void ClippedMesh::SetClipShaderRecursively(Engine::Transform* root) {
  ClippedMeshVisit(root, true, [](Engine::Renderer& r) {
    Engine::Material* m = r.material();
    if (!m || !m->shader()) return;
    const std::string wanted = ClippingShaderName(m->shader()->name());
    // When no such shader is found, the material keeps the one it has.
    if (Engine::Shader* clip = Engine::Shader::Find(wanted))
      m->SetShader(clip);
    else
      Dbg::LogError("Cannot find clipping shader with name " + wanted);
  });
}

void ClippedMesh::SetClipBoundsRecursively(Engine::Transform* root) {
  const Engine::Vector4 bounds = _lastClipBounds;
  ClippedMeshVisit(root, false, [bounds](Engine::Renderer& r) {
    if (Engine::Material* m = r.material()) m->SetVector("_ClipRect", bounds);
  });
}

void ClippedMesh::SetClipQueueRecursively(Engine::Transform* root) {
  const int32_t q = _queue;
  ClippedMeshVisit(root, false, [q](Engine::Renderer& r) {
    if (Engine::Material* m = r.material()) m->SetRenderQueue(q);
  });
}

// The shader swap comes first, so the bounds go to materials already on their clipping shader.
// They start with the wide default rectangle, which stays in force if no clipping panel is found.
void ClippedMesh::Start() {
  _panel = GetComponentInParent<Engine::UIPanel>();
  SetClipShaderRecursively(transform());
  SetClipBoundsRecursively(transform());
  Step();
}

void ClippedMesh::Step() {
  const Engine::UIDrawCall* call = backdrop ? backdrop->drawCall.get() : nullptr;
  if (call) {
    const int32_t q = call->finalRenderQueue + 1;
    // The first queue is taken even if lower than the initial 4000; after that the queue only
    // rises. Draw call 3005 gives 3006, a later 3002 leaves it there, and 3009 raises it to 3010.
    if (q < _queue && _setInitialQueue) {
      ++_waitToChangeClip;
    } else if (q != _queue || !_setInitialQueue) {
      _queue = q;
      SetClipQueueRecursively(transform());
      _waitToChangeClip = 0;
      _setInitialQueue = true;
    }
  }
  Engine::UIPanel* panel = _panel.get();
  if (!panel || !panel->hasClipping()) return;
  Engine::Camera* camera = ClippedMeshCameraFor(panel->gameObject()->layer());
  if (!camera) return;
  const auto corners = panel->worldCorners();
  const Engine::Vector3 topLeft = camera->WorldToScreenPoint(corners[1]);
  const Engine::Vector3 bottomRight = camera->WorldToScreenPoint(corners[3]);
  // Order is left, bottom, right, top in screen pixels, built from the panel's top-left and
  // bottom-right corners.
  const Engine::Vector4 next{topLeft.x, bottomRight.y, bottomRight.x, topLeft.y};
  const Engine::Vector4 d = next - _lastClipBounds;
  // Compares the squared distance, so changes shorter than about 0.00001 do not rewrite every
  // material.
  if (d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f) return;
  _lastClipBounds = next;
  SetClipBoundsRecursively(transform());
}
