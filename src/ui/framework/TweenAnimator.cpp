/*
 * Builds, plays and ends tweens described by stored settings. An animator carries its own
 * settings, while a TweenTarget borrows them from a TweenData and adds what belongs to the object:
 * its id, colour kind, move target and callbacks. Both take the same path: the animation type
 * picks a creator, which builds a tween from a getter and a setter and applies a given start
 * value, then the common settings and the callbacks follow, and the result is kept in `_tweener`.
 * The getters and setters hold object handles and test them at each step, so a tween may outlive
 * what it moves.
 */
#include "ui/framework/TweenAnimator.h"
#include "ui/framework/TweenTarget.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/WidgetKit.h"

using Engine::TweenPtr;
using Engine::TweenValue;

namespace {

// Tween values travel as four floats, with unused slots at 0. The count given to Tween::To must
// match the packing: 1 for F1, 3 for V3, 4 for C4.
TweenValue V3(Engine::Vector3 v) { return {{v.x, v.y, v.z, 0}}; }
Engine::Vector3 ToV3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
TweenValue C4(Engine::Color c) { return {{c.r, c.g, c.b, c.a}}; }
Engine::Color ToColor(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
TweenValue F1(float f) { return {{f, 0, 0, 0}}; }

// A colour an animator drives: a material's colour (or a named colour property), or a sprite
// renderer's colour. The handles keep a destroyed owner from being touched.
struct ColorAccess {
  std::function<Engine::Color()> get;
  std::function<void(Engine::Color)> set;
  const Engine::Object* target = nullptr;
  // Empty when the object lacks the wanted component. The creators test this and return no tween,
  // since calling an empty `get` would throw.
  explicit operator bool() const { return static_cast<bool>(get); }
};

// The mesh renderer's shared material, or its own copy.
Engine::Material* MeshMaterial(const Engine::Component* owner, bool shared) {
  auto* r = owner->GetComponent<Engine::MeshRenderer>();
  if (!r) return nullptr;
  return shared ? r->sharedMaterial() : r->material();
}

ColorAccess MaterialColor(Engine::Material* m, const std::string& property) {
  if (!m) return {};
  Engine::Ref<Engine::Material> ref = m;
  // Copied into both closures, because callers pass temporary strings that are gone long before
  // the tween runs.
  const std::string name = property.empty() ? "_Color" : property;
  return {[ref, name] { return ref ? ref->GetColor(name) : Engine::Color{}; },
          [ref, name](Engine::Color c) { if (ref) ref->SetColor(name, c); }, m};
}

ColorAccess SpriteColor(const Engine::Component* owner) {
  auto* r = owner->GetComponent<Engine::SpriteRenderer>();
  if (!r) return {};
  Engine::Ref<Engine::SpriteRenderer> ref = r;
  return {[ref] { return ref ? ref->color() : Engine::Color{}; }, [ref](Engine::Color c) { if (ref) ref->SetColor(c); },
          r};
}

// A canvas graphic's colour (an image's, a text's: the first graphic of type T on the object).
template <class T>
ColorAccess GraphicColor(const Engine::Component* owner) {
  T* g = owner->GetComponent<T>();
  if (!g) return {};
  Engine::Ref<T> ref = g;
  return {[ref] { return ref ? ref->color : Engine::Color{}; }, [ref](Engine::Color c) { if (ref) ref->color = c; }, g};
}

// A canvas group's alpha, carried as the alpha of a colour.
ColorAccess GroupAlpha(const Engine::Component* owner) {
  auto* g = owner->GetComponent<Engine::CanvasGroup>();
  if (!g) return {};
  Engine::Ref<Engine::CanvasGroup> ref = g;
  // Red, green and blue are placeholders here: the getter gives 0 and the setter ignores them, so
  // this access suits alpha tweens only.
  return {[ref] { return Engine::Color{0, 0, 0, ref ? ref->alpha : 0}; }, [ref](Engine::Color c) { if (ref) ref->alpha = c.a; },
          g};
}

// Tweens the colour's alpha, or the whole colour. With a given start value the colour is put
// back as it was unless the animator leaves it at the start.
TweenPtr AlphaOf(const ColorAccess& c, float end, float seconds) {
  auto t = Engine::Tween::To([c] { return F1(c.get().a); },
                             [c](const TweenValue& v) {
                               // The colour is read again at each step and only its alpha
                               // replaced, so a change that other code makes to red, green or blue
                               // during the fade survives.
                               Engine::Color col = c.get();
                               col.a = v.v[0];
                               c.set(col);
                             },
                             F1(end), 1, seconds);
  t->SetTarget(c.target);
  return t;
}

// Writes all four components at each step, alpha included, so it competes with an alpha tween
// running on the same colour.
TweenPtr ColorOf(const ColorAccess& c, Engine::Color end, float seconds) {
  auto t = Engine::Tween::To([c] { return C4(c.get()); }, [c](const TweenValue& v) { c.set(ToColor(v)); }, C4(end), 4,
                             seconds);
  t->SetTarget(c.target);
  return t;
}

struct StartValues {
  bool give;
  // Counts only when `give` is set.
  bool setOnCreate;
};

TweenPtr WithColorStart(TweenPtr t, const ColorAccess& c, StartValues s, TweenValue start) {
  if (!t || !s.give) return t;
  // Must be read before the start value changes, or the colour to put back would be lost. Take a
  // sprite at alpha 1 with a given start of 0: with `setOnCreate` off it is put back to 1 and
  // waits so for the tween; with it on, nothing is put back.
  const Engine::Color before = c.get();
  t->ChangeStartValue(start);
  if (!s.setOnCreate) c.set(before);
  return t;
}

}  // namespace

// Copies the settings and callbacks but leaves out `_tweener`, so a copy builds its own tween when
// enabled and can't stop or kill the original's. A new setting must be added to this list too, or
// copies silently get its default.
TweenAnimator::TweenAnimator(const TweenAnimator& other)
    : SceneBehaviour(other),
      autoPlay(other.autoPlay), animationType(other.animationType), duration(other.duration), delay(other.delay),
      easeType(other.easeType), customEaseCurve(other.customEaseCurve), hasCustomEaseCurve(other.hasCustomEaseCurve),
      loops(other.loops), loopType(other.loopType), ignoreTimeScale(other.ignoreTimeScale), ID(other.ID),
      relative(other.relative), autokill(other.autokill), from(other.from), giveStartValue(other.giveStartValue),
      setToStartValueOnCreate(other.setToStartValueOnCreate), vec3Value(other.vec3Value),
      vec3ValueStart(other.vec3ValueStart), moveToTarget(other.moveToTarget), floatValue(other.floatValue),
      floatValueStart(other.floatValueStart), colorValue(other.colorValue), colorValueStart(other.colorValueStart),
      fadeTarget(other.fadeTarget), colorTarget(other.colorTarget), extraUseSharedMaterial(other.extraUseSharedMaterial),
      extraPropertyName(other.extraPropertyName), snapping(other.snapping), rotateMode(other.rotateMode),
      local(other.local), OnPlayCallback(other.OnPlayCallback), OnStartCallback(other.OnStartCallback),
      OnUpdateCallback(other.OnUpdateCallback), OnCompleteCallback(other.OnCompleteCallback),
      OnStepCallback(other.OnStepCallback), OnRewindCallback(other.OnRewindCallback) {}

TweenAnimator::~TweenAnimator() = default;

// --- life cycle ---

// The settings a bundle template sets (bundle data: the move, scale and value kinds).
Engine::MemberTable TweenAnimator::MakeMemberTable() {
  // Settings missing from this table, such as the colour values, the fade and colour targets, the
  // custom curve and the rotate mode, can't be set through it. The strings are the names by which
  // the fields are found, so they must stay when a member is renamed.
  return Engine::MemberTableBuilder<TweenAnimator>("TweenAnimator")
      .Field("autoPlay", &TweenAnimator::autoPlay)
      .Field("animationType", &TweenAnimator::animationType)
      .Field("duration", &TweenAnimator::duration)
      .Field("delay", &TweenAnimator::delay)
      .Field("easeType", &TweenAnimator::easeType)
      .Field("loops", &TweenAnimator::loops)
      .Field("loopType", &TweenAnimator::loopType)
      .Field("ignoreTimeScale", &TweenAnimator::ignoreTimeScale)
      .Field("ID", &TweenAnimator::ID)
      .Field("relative", &TweenAnimator::relative)
      .Field("autokill", &TweenAnimator::autokill)
      .Field("from", &TweenAnimator::from)
      .Field("giveStartValue", &TweenAnimator::giveStartValue)
      .Field("setToStartValueOnCreate", &TweenAnimator::setToStartValueOnCreate)
      .Field("vec3Value", &TweenAnimator::vec3Value)
      .Field("vec3ValueStart", &TweenAnimator::vec3ValueStart)
      .Field("floatValue", &TweenAnimator::floatValue)
      .Field("floatValueStart", &TweenAnimator::floatValueStart)
      .Field("snapping", &TweenAnimator::snapping)
      .Field("local", &TweenAnimator::local)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TweenAnimator);

// A tween that survived being disabled, one with `autokill` off, is kept with its progress.
// Otherwise a new one is built, which takes the object's present state into account.
void TweenAnimator::OnEnable() {
  if (!_tweener || !_tweener->IsActive()) CreateTween();
}

// Ends only autokill tweens. Others are neither killed nor paused here, so they remain for the
// next enable.
void TweenAnimator::OnDisable() {
  if (_tweener && _tweener->IsActive() && autokill) _tweener->Kill();
}

// The counterpart of OnDisable: it ends the tweens which that method spares, so they don't linger
// after the component is gone.
void TweenAnimator::OnDestroy() {
  if (_tweener && _tweener->IsActive() && !autokill) _tweener->Kill();
}

void TweenAnimator::CreateTween() {
  // Killing the former tween first keeps two of them from driving the same object. If the creator
  // then finds no fitting component, `_tweener` ends up null and the play methods return without
  // effect.
  if (_tweener && _tweener->IsActive()) _tweener->Kill();
  TweenPtr t;
  switch (animationType) {
    case AnimationType::Move: t = CreateMoveTween(local); break;
    case AnimationType::Scale: t = CreateScaleTween(); break;
    case AnimationType::Rotate: t = CreateRotateTween(local); break;
    case AnimationType::Alpha_Auto: t = CreateAlphaTween(extraUseSharedMaterial, ""); break;
    // Always works on the renderer's own material, whatever `extraUseSharedMaterial` says; the
    // automatic alpha kind above does follow that setting.
    case AnimationType::Color_Auto: t = CreateColorTween(false, ""); break;
    case AnimationType::MoveToTransform: t = CreateMoveToTargetTween(); break;
    case AnimationType::Alpha_Manual: t = CreateAlphaTween(extraUseSharedMaterial, extraPropertyName); break;
    case AnimationType::MoveAnchoredPosition: t = CreateMoveAnchoredPositionTween(); break;
    case AnimationType::SizeDelta: t = CreateSizeDeltaTween(); break;
    case AnimationType::TextureOffset: t = CreateTextureOffsetTween(extraUseSharedMaterial); break;
    case AnimationType::Color_Manual: t = CreateColorTween(extraUseSharedMaterial, extraPropertyName); break;
  }
  // The settings come after the creator on purpose: it has already applied the start value, and
  // the move to a transform clears `from`, which is read in this call.
  _tweener = ApplyTweenSettings(std::move(t));
}

TweenPtr TweenAnimator::ApplyTweenSettings(TweenPtr tween) {
  if (!tween) return nullptr;
  // The curve is handed over only when one was set. A custom ease without a curve leaves the tween
  // with the ease it already has.
  TweenSettingsAddon::SetEase(tween, easeType, hasCustomEaseCurve ? &customEaseCurve : nullptr);
  TweenSettingsAddon::Pause(tween, !autoPlay);
  tween->SetLoops(loops, loopType).SetDelay(delay);
  // An empty id is not set, so such tweens don't all share one blank id.
  if (!ID.empty()) tween->SetId(Engine::TweenId(ID));
  TweenSettingsAddon::SetFrom(tween, from, relative);
  tween->SetAutoKill(autokill);
  if (ignoreTimeScale) tween->SetUpdate(true);
  // The callbacks hold a handle instead of `this`, because a tween can still fire after its
  // component is destroyed. They invoke the component's delegates at the time of the event, so a
  // listener added after the tween was built is called as well.
  Engine::Ref<TweenAnimator> self = this;
  tween->callbacks().onComplete = [self] { if (self) self->OnCompleteCallback.Invoke(); };
  tween->callbacks().onStepComplete = [self] { if (self) self->OnStepCallback.Invoke(); };
  tween->callbacks().onStart = [self] { if (self) self->OnStartCallback.Invoke(); };
  tween->callbacks().onPlay = [self] { if (self) self->OnPlayCallback.Invoke(); };
  tween->callbacks().onUpdate = [self] { if (self) self->OnUpdateCallback.Invoke(); };
  tween->callbacks().onRewind = [self] { if (self) self->OnRewindCallback.Invoke(); };
  return tween;
}

// --- playing ---

void TweenAnimator::PlayTween(bool inReversed, bool inRestart) {
  // Plays on demand even if the tween was never built or has been killed, for instance by autokill
  // after it completed.
  if (!_tweener || !_tweener->IsActive()) CreateTween();
  if (!_tweener) return;
  // Only a finished or running tween is rewound. For a two second tween running forward at 1.2,
  // `inRestart` starts it over from 0, and without it play goes on from 1.2. A tween paused at 1.2
  // is neither finished nor running, so it goes on from there in both cases.
  if ((_tweener->IsComplete() || _tweener->IsPlaying()) && inRestart) _tweener->Rewind(true);
  if (inReversed)
    _tweener->PlayBackwards();
  else
    _tweener->PlayForward();
}

// Does not kill the tween, so a later PlayTween can use it again. Without a tween there is nothing
// to stop, and none is built.
void TweenAnimator::StopTween(bool inRewind) {
  if (!_tweener) return;
  if (inRewind)
    _tweener->Rewind(true);
  else
    _tweener->Pause();
}

// The ids must match exactly. The result holds each animator that was asked to play, even one
// whose settings gave no tween. These are plain pointers, meant for use at once and not for
// keeping across frames.
std::vector<TweenAnimator*> TweenAnimator::PlayTweensWithID(Engine::GameObject* inRoot, const std::string& inID,
                                                            bool inReversed, bool inRestart) {
  std::vector<TweenAnimator*> played;
  if (!inRoot) return played;
  for (TweenAnimator* a : inRoot->GetComponentsInChildren<TweenAnimator>(false))
    if (a->ID == inID) {
      a->PlayTween(inReversed, inRestart);
      played.push_back(a);
    }
  return played;
}

// The id is taken by value because the routine outlives the call, and a reference could point to a
// string that is already gone.
Engine::Routine TweenAnimator::PlayTweensWithIDAndWait(Engine::GameObject* inRoot, std::string inID, bool inReversed,
                                                       bool inRestart) {
  // The wait is worked out before the routine suspends, so neither the root nor the animators are
  // touched afterwards and may be destroyed meanwhile.
  const float wait = GetDurationOfAnimators(PlayTweensWithID(inRoot, inID, inReversed, inRestart));
  co_yield Engine::WaitForSeconds{wait};
}

// The animators run side by side, so the longest counts, not the sum: 0.5 with a delay of 0.2 and
// 0.3 with a delay of 0.6 give 0.9. Only a single pass is measured, without loops, and an empty
// list gives 0.
float TweenAnimator::GetDurationOfAnimators(const std::vector<TweenAnimator*>& animators) {
  float longest = 0;
  for (const TweenAnimator* a : animators) longest = std::max(longest, a->duration + a->delay);
  return longest;
}

// --- creators ---

void TweenAnimator::GiveStart(const TweenPtr& tween, TweenValue start, const std::function<void()>& restore) {
  // Does for the widget and texture creators what WithColorStart does for colours. The caller must
  // have read the old value into `restore` before calling, since the start value is changed first.
  if (!tween || !giveStartValue) return;
  tween->ChangeStartValue(start);
  if (!setToStartValueOnCreate) restore();
}

namespace {

// The transform kinds, shared with TweenData: the tween, and how to put the object back.
struct TransformTween {
  // Both are empty when the object has no rectangle. WithStart tests the tween before it calls
  // `restore`, so the empty function is never run.
  TweenPtr tween;
  std::function<void()> restore;
};

TransformTween MoveTween(Engine::Transform* tr, bool inLocal, Engine::Vector3 end, float seconds, bool snapping) {
  Engine::Ref<Engine::Transform> ref = tr;
  // Kept as a world position even for a local move. That is enough because it is put back during
  // creation, before the parent has had a chance to move. The transform must not be null.
  const Engine::Vector3 before = tr->position();
  auto t = Engine::Tween::To(
      [ref, inLocal] { return ref ? V3(inLocal ? ref->localPosition() : ref->position()) : TweenValue{}; },
      [ref, inLocal](const TweenValue& v) {
        if (!ref) return;
        if (inLocal)
          ref->SetLocalPosition(ToV3(v));
        else
          ref->SetPosition(ToV3(v));
      },
      V3(end), 3, seconds);
  t->SetSnapping(snapping).SetTarget(tr);
  return {t, [ref, before] { if (ref) ref->SetPosition(before); }};
}

TransformTween ScaleTween(Engine::Transform* tr, Engine::Vector3 end, float seconds) {
  Engine::Ref<Engine::Transform> ref = tr;
  // Scale has no world form here: it is read, driven and put back as the local scale, and
  // `snapping` plays no part.
  const Engine::Vector3 before = tr->localScale();
  auto t = Engine::Tween::To([ref] { return ref ? V3(ref->localScale()) : TweenValue{}; },
                             [ref](const TweenValue& v) { if (ref) ref->SetLocalScale(ToV3(v)); }, V3(end), 3, seconds);
  t->SetTarget(tr);
  return {t, [ref, before] { if (ref) ref->SetLocalScale(before); }};
}

TransformTween RotateTween(Engine::Transform* tr, bool inLocal, Engine::Vector3 end, float seconds,
                           Engine::RotateMode mode) {
  Engine::Ref<Engine::Transform> ref = tr;
  // Kept as a quaternion, since one orientation can be written as several sets of Euler angles and
  // a round trip through them may not return the same numbers.
  const Engine::Quaternion before = tr->rotation();
  auto t = Engine::Tween::To(
      [ref, inLocal] { return ref ? V3(inLocal ? ref->localEulerAngles() : ref->eulerAngles()) : TweenValue{}; },
      [ref, inLocal](const TweenValue& v) {
        if (!ref) return;
        if (inLocal)
          ref->SetLocalEulerAngles(ToV3(v));
        else
          ref->SetEulerAngles(ToV3(v));
      },
      V3(end), 3, seconds);
  // Only the Fast mode makes the tween angular. In other modes the three angles are driven as
  // plain numbers.
  t->SetAngular(mode == Engine::RotateMode::Fast).SetTarget(tr);
  return {t, [ref, before] { if (ref) ref->SetRotation(before); }};
}

// Follows `target` at each play: the play callback moves the end to the target's position and
// takes the object's position as the new start.
TransformTween MoveToTween(Engine::Transform* tr, const Engine::Ref<Engine::Transform>& target, float seconds,
                           bool snapping, Engine::Delegate<void()>& onPlay) {
  Engine::Ref<Engine::Transform> ref = tr;
  const Engine::Vector3 before = tr->position();
  // Without a target the end is the object's own position, so the tween holds it in place, and the
  // play handler below changes nothing.
  const Engine::Vector3 end = target ? target->position() : before;
  auto t = Engine::Tween::To([ref] { return ref ? V3(ref->position()) : TweenValue{}; },
                             [ref](const TweenValue& v) { if (ref) ref->SetPosition(ToV3(v)); }, V3(end), 3, seconds);
  t->SetSnapping(snapping).SetTarget(tr);
  // A weak pointer, because the delegate belongs to the component and may live much longer than
  // the tween. A strong one would keep a killed tween in memory; with this one the handler simply
  // does nothing once the tween is freed.
  std::weak_ptr<Engine::Tween> weak = t;
  onPlay.Add([weak, target] {
    auto tw = weak.lock();
    if (tw && target) tw->ChangeEndValue(V3(target->position()), true);
  });
  return {t, [ref, before] { if (ref) ref->SetPosition(before); }};
}

// The rectangle's anchored position in 3D: anchored x and y, and the local depth.
TransformTween AnchoredPositionTween(Engine::RectTransform* rect, Engine::Vector3 end, float seconds, bool snapping) {
  if (!rect) return {};
  Engine::Ref<Engine::RectTransform> ref = rect;
  auto get = [ref] {
    if (!ref) return TweenValue{};
    const Engine::Vector2 a = ref->anchoredPosition();
    return V3({a.x, a.y, ref->transform()->localPosition().z});
  };
  auto set = [ref](const TweenValue& v) {
    if (!ref) return;
    ref->SetAnchoredPosition({v.v[0], v.v[1]});
    // Must be read after the anchored position is set, because that call moves the local x and y.
    // With a copy taken earlier, writing the depth would put the old x and y back and undo the
    // step.
    const Engine::Vector3 p = ref->transform()->localPosition();
    ref->transform()->SetLocalPosition({p.x, p.y, v.v[2]});
  };
  // Read through the tween's own getter, so `set` can put back x, y and depth together.
  const TweenValue before = get();
  auto t = Engine::Tween::To(get, set, V3(end), 3, seconds);
  t->SetSnapping(snapping).SetTarget(rect);
  return {t, [set, before] { set(before); }};
}

// Drives two components, so the depth of `end` is dropped: (100, 40, 7) means a size delta of 100
// by 40. The same goes for the z of a given start value.
TransformTween SizeDeltaTween(Engine::RectTransform* rect, Engine::Vector3 end, float seconds, bool snapping) {
  if (!rect) return {};
  Engine::Ref<Engine::RectTransform> ref = rect;
  const Engine::Vector2 before = rect->sizeDelta();
  auto t = Engine::Tween::To(
      [ref] {
        const Engine::Vector2 d = ref ? ref->sizeDelta() : Engine::Vector2{};
        return TweenValue{{d.x, d.y, 0, 0}};
      },
      [ref](const TweenValue& v) { if (ref) ref->SetSizeDelta({v.v[0], v.v[1]}); }, TweenValue{{end.x, end.y, 0, 0}}, 2, seconds);
  t->SetSnapping(snapping).SetTarget(rect);
  return {t, [ref, before] { if (ref) ref->SetSizeDelta(before); }};
}

// Takes an object at x 5 with a given start of 0 and an end of 10. With `setToStartValueOnCreate`
// off it is put back at 5 after the start is changed, and jumps to 0 only when the tween runs.
// Without `giveStartValue` the tween is returned untouched.
TweenPtr WithStart(TransformTween made, bool giveStartValue, bool setToStartValueOnCreate, TweenValue start) {
  if (!made.tween || !giveStartValue) return made.tween;
  made.tween->ChangeStartValue(start);
  if (!setToStartValueOnCreate) made.restore();
  return made.tween;
}

}  // namespace

// The end and the given start are both read in the space `inLocal` picks, because they pass
// through the same getter and setter.
TweenPtr TweenAnimator::CreateMoveTween(bool inLocal) {
  return WithStart(MoveTween(transform(), inLocal, vec3Value, duration, snapping), giveStartValue,
                   setToStartValueOnCreate, V3(vec3ValueStart));
}

TweenPtr TweenAnimator::CreateScaleTween() {
  return WithStart(ScaleTween(transform(), vec3Value, duration), giveStartValue, setToStartValueOnCreate,
                   V3(vec3ValueStart));
}

TweenPtr TweenAnimator::CreateRotateTween(bool inLocal) {
  return WithStart(RotateTween(transform(), inLocal, vec3Value, duration, rotateMode), giveStartValue,
                   setToStartValueOnCreate, V3(vec3ValueStart));
}

TweenPtr TweenAnimator::CreateMoveToTargetTween() {
  TweenPtr t = WithStart(MoveToTween(transform(), moveToTarget, duration, snapping, OnPlayCallback), giveStartValue,
                         setToStartValueOnCreate, V3(vec3ValueStart));
  // Clears the component's own setting, and for good. ApplyTweenSettings reads it right after
  // this, and a reversed tween would start at the target instead of moving to it.
  from = false;
  return t;
}

// Gives no tween on an object without a RectTransform.
TweenPtr TweenAnimator::CreateMoveAnchoredPositionTween() {
  return WithStart(AnchoredPositionTween(GetComponent<Engine::RectTransform>(), vec3Value, duration, snapping),
                   giveStartValue, setToStartValueOnCreate, V3(vec3ValueStart));
}

TweenPtr TweenAnimator::CreateSizeDeltaTween() {
  return WithStart(SizeDeltaTween(GetComponent<Engine::RectTransform>(), vec3Value, duration, snapping), giveStartValue,
                   setToStartValueOnCreate, V3(vec3ValueStart));
}

TweenPtr TweenAnimator::CreateAlphaTween(bool inUseSharedMaterial, const std::string& inCustomPropertyName) {
  ColorAccess access;
  switch (fadeTarget) {
    // The widget kit has its own path because its alpha is a property of the rectangle, reached
    // through SetAlpha, and not part of a colour that ColorAccess could carry.
    case ColorTarget::WidgetKit: {
      Engine::UIRect* rect = GetComponent<Engine::UIRect>();
      if (!rect) return nullptr;
      // Read before the tween is made, for the same reason as in WithColorStart.
      const float before = rect->alpha();
      auto t = TweenShortcutsAddon::DOFade(rect, floatValue, duration);
      Engine::Ref<Engine::UIRect> ref = rect;
      GiveStart(t, F1(floatValueStart), [ref, before] { if (ref) ref->SetAlpha(before); });
      return t;
    }
    case ColorTarget::Mesh: access = MaterialColor(MeshMaterial(this, inUseSharedMaterial), inCustomPropertyName); break;
    case ColorTarget::Sprite: access = SpriteColor(this); break;
    case ColorTarget::Image: access = GraphicColor<Engine::Graphic>(this); break;
    case ColorTarget::Text: access = GraphicColor<Engine::Text>(this); break;
    case ColorTarget::CanvasGroup: access = GroupAlpha(this); break;
    default: return nullptr;  // None
  }
  // The component or material for the chosen kind is missing, so the animator stays without a
  // tween and nothing is logged.
  if (!access) return nullptr;
  return WithColorStart(AlphaOf(access, floatValue, duration), access, {giveStartValue, setToStartValueOnCreate},
                        F1(floatValueStart));
}

TweenPtr TweenAnimator::CreateColorTween(bool inUseSharedMaterial, const std::string& inCustomPropertyName) {
  ColorAccess access;
  switch (colorTarget) {
    case ColorTarget::WidgetKit: {
      Engine::UIWidget* widget = GetComponent<Engine::UIWidget>();
      if (!widget) return nullptr;
      // The whole colour is kept, alpha included, as the tween drives all four components.
      const Engine::Color before = widget->color;
      auto t = TweenShortcutsAddon::DOColor(widget, colorValue, duration);
      Engine::Ref<Engine::UIWidget> ref = widget;
      GiveStart(t, C4(colorValueStart), [ref, before] { if (ref) ref->color = before; });
      return t;
    }
    case ColorTarget::Mesh: access = MaterialColor(MeshMaterial(this, inUseSharedMaterial), inCustomPropertyName); break;
    case ColorTarget::Sprite: access = SpriteColor(this); break;
    case ColorTarget::Image: access = GraphicColor<Engine::Graphic>(this); break;
    case ColorTarget::Text: access = GraphicColor<Engine::Text>(this); break;
    default: return nullptr;  // None, CanvasGroup (no colour)
  }
  if (!access) return nullptr;
  return WithColorStart(ColorOf(access, colorValue, duration), access, {giveStartValue, setToStartValueOnCreate},
                        C4(colorValueStart));
}

TweenPtr TweenAnimator::CreateTextureOffsetTween(bool inUseSharedMaterial) {
  // The mesh choice is taken from `fadeTarget`, not `colorTarget`; with another kind there no
  // tween is made, even if the object has a mesh renderer.
  if (fadeTarget != ColorTarget::Mesh) return nullptr;
  Engine::Material* m = MeshMaterial(this, inUseSharedMaterial);
  if (!m) return nullptr;
  Engine::Ref<Engine::Material> ref = m;
  const Engine::Vector2 before = m->mainTextureOffset();
  auto t = Engine::Tween::To(
      [ref] {
        const Engine::Vector2 o = ref ? ref->mainTextureOffset() : Engine::Vector2{0, 0};
        return TweenValue{{o.x, o.y, 0, 0}};
      },
      [ref](const TweenValue& v) { if (ref) ref->SetMainTextureOffset({v.v[0], v.v[1]}); },
      TweenValue{{vec3Value.x, vec3Value.y, 0, 0}}, 2, duration);
  t->SetTarget(m);
  GiveStart(t, TweenValue{{vec3ValueStart.x, vec3ValueStart.y, 0, 0}},
            [ref, before] { if (ref) ref->SetMainTextureOffset(before); });
  return t;
}

// --- shortcuts ---

TweenPtr TweenShortcutsAddon::DOFade(Engine::UIRect* target, float endValue, float duration) {
  if (!target) {
    Dbg::LogError("DOFade: the widget rectangle target is missing");
    return nullptr;
  }
  Engine::Ref<Engine::UIRect> ref = target;
  auto t = Engine::Tween::To([ref] { return ref ? F1(ref->alpha()) : TweenValue{}; },
                             [ref](const TweenValue& v) { if (ref) ref->SetAlpha(v.v[0]); }, F1(endValue), 1, duration);
  t->SetTarget(target);
  return t;
}

TweenPtr TweenShortcutsAddon::DOColor(Engine::UIWidget* target, Engine::Color endValue, float duration) {
  if (!target) {
    Dbg::LogError("DOColor: the widget target is missing");
    return nullptr;
  }
  Engine::Ref<Engine::UIWidget> ref = target;
  auto t = Engine::Tween::To([ref] { return ref ? C4(ref->color) : TweenValue{}; },
                             [ref](const TweenValue& v) { if (ref) ref->color = ToColor(v); }, C4(endValue), 4,
                             duration);
  t->SetTarget(target);
  return t;
}

TweenPtr TweenShortcutsAddon::DoRock(Engine::Transform* target, float zAngle, float duration, bool startLeft) {
  // Made before the target check, so the caller gets an empty sequence and not null when the
  // target is missing and can still chain calls on it.
  TweenPtr seq = Engine::Tween::Sequence();
  if (!target) {
    Dbg::LogError("Transform target is NULL");
    return seq;
  }
  // Clears any tilt about x and y as well, and makes the upright position the rest angle `a`.
  target->SetLocalRotation(Engine::Quaternion::identity());
  const float a = target->localEulerAngles().z;
  // The sign of `zAngle` is dropped; `startLeft` alone picks the side. With 30, `startLeft` and a
  // duration of 0.9, the target is put at 30 during this call, before the sequence plays, then
  // turns to -30 and back to 0.
  const float z = std::fabs(zAngle) * (startLeft ? 1.0f : -1.0f) + a;
  target->SetLocalEulerAngles({0, 0, z});
  Engine::Ref<Engine::Transform> ref = target;
  auto rotate = [ref](float toZ, float seconds) {
    auto t = Engine::Tween::To([ref] { return ref ? V3(ref->localEulerAngles()) : TweenValue{}; },
                               [ref](const TweenValue& v) { if (ref) ref->SetLocalEulerAngles(ToV3(v)); },
                               V3({0, 0, toZ}), 3, seconds);
    // Angular, because an angle can be read back in another form, such as 330 for -30.
    t->SetAngular(true).SetTarget(ref.get());
    return t;
  };
  // The first swing covers twice the angle of the second and gets twice the time, so the average
  // speed is equal: 60 in 0.6, then 30 in 0.3.
  seq->Append(rotate(-z, duration * 2 / 3)).Append(rotate(a, duration / 3));
  seq->SetTarget(target);
  return seq;
}

// --- settings ---

TweenPtr TweenSettingsAddon::Pause(TweenPtr tween, bool doPause) {
  // Passing false leaves the tween as it is; it does not resume a paused one.
  if (tween && doPause) tween->Pause();
  return tween;
}

TweenPtr TweenSettingsAddon::SetEase(TweenPtr tween, Engine::Ease ease, const Engine::AnimationCurve* curve) {
  if (!tween) return tween;
  if (ease != Engine::Ease::Custom)
    tween->SetEase(ease);
  else if (curve)
    tween->SetEase(*curve);
  return tween;
}

TweenPtr TweenSettingsAddon::SetFrom(TweenPtr tween, bool isFrom, bool isRelative) {
  if (!tween) return tween;
  // The relative flag travels inside From in one case and is set by itself in the other, so it is
  // applied exactly once.
  if (isFrom)
    tween->From(isRelative);
  else
    tween->SetRelative(isRelative);
  return tween;
}

// --- stored settings and their target ---

TweenPtr TweenData::CreateTween(TweenTarget* inTarget) const {
  // The method is const and keeps nothing about the target, so one settings object can serve
  // several targets.
  if (!inTarget) return nullptr;
  Engine::Transform* tr = inTarget->transform();
  TransformTween made;
  switch (animationType) {
    case AnimationType::Move: made = MoveTween(tr, local, vec3Value, duration, snapping); break;
    case AnimationType::Scale: made = ScaleTween(tr, vec3Value, duration); break;
    case AnimationType::Rotate: made = RotateTween(tr, local, vec3Value, duration, rotateMode); break;
    case AnimationType::MoveToTransform:
      made = MoveToTween(tr, inTarget->moveToTarget, duration, snapping, inTarget->OnPlayCallback);
      break;
    case AnimationType::Alpha_Auto:
    // The alpha and colour kinds return directly, since they apply their start value themselves;
    // the vector start below would not fit them.
    case AnimationType::Alpha_Manual: return CreateAlphaTween(inTarget);
    case AnimationType::Color_Auto: return CreateColorTween(inTarget);
    case AnimationType::MoveAnchoredPosition:
      made = AnchoredPositionTween(inTarget->GetComponent<Engine::RectTransform>(), vec3Value, duration, snapping);
      break;
  }
  // A kind that filled in nothing, such as an anchored move without a rectangle, passes through as
  // null.
  return WithStart(std::move(made), giveStartValue, setToStartValueOnCreate, V3(vec3ValueStart));
}

namespace {

// `alpha`: the canvas group counts (it has an alpha, no colour).
ColorAccess TargetColor(TweenTarget::ColorTarget kind, TweenTarget* target, bool sharedMaterial,
                        const std::string& property, bool alpha) {
  switch (kind) {
    case TweenTarget::ColorTarget::Mesh: return MaterialColor(MeshMaterial(target, sharedMaterial), property);
    case TweenTarget::ColorTarget::Sprite: return SpriteColor(target);
    case TweenTarget::ColorTarget::Image: return GraphicColor<Engine::Graphic>(target);
    case TweenTarget::ColorTarget::Text: return GraphicColor<Engine::Text>(target);
    // Asked for a colour, a canvas group gives an empty access, so the colour creator makes no
    // tween.
    case TweenTarget::ColorTarget::CanvasGroup: return alpha ? GroupAlpha(target) : ColorAccess{};
    default: return {};  // None
  }
}

}  // namespace

TweenPtr TweenData::CreateAlphaTween(TweenTarget* inTarget) const {
  // Only the manual kind uses the stored property name. An empty one makes MaterialColor fall back
  // to "_Color".
  const std::string property = animationType == AnimationType::Alpha_Manual ? extraPropertyName : std::string();
  const ColorAccess access = TargetColor(inTarget->fadeTarget, inTarget, extraUseSharedMaterial, property, true);
  if (!access) return nullptr;
  return WithColorStart(AlphaOf(access, floatValue, duration), access, {giveStartValue, setToStartValueOnCreate},
                        F1(floatValueStart));
}

TweenPtr TweenData::CreateColorTween(TweenTarget* inTarget) const {
  // The colour kind takes no property name and always the renderer's own material.
  const ColorAccess access = TargetColor(inTarget->colorTarget, inTarget, false, std::string(), false);
  if (!access) return nullptr;
  return WithColorStart(ColorOf(access, colorValue, duration), access, {giveStartValue, setToStartValueOnCreate},
                        C4(colorValueStart));
}

TweenPtr TweenData::ApplyTweenSettings(TweenTarget* inTarget, TweenPtr tween) const {
  if (!tween) return nullptr;
  TweenSettingsAddon::SetEase(tween, easeType, hasCustomEaseCurve ? &customEaseCurve : nullptr);
  TweenSettingsAddon::Pause(tween, !autoPlay);
  tween->SetLoops(loops, loopType).SetDelay(delay);
  // The id comes from the target, so objects that share these settings can still have ids of their
  // own. The callbacks are not set here either; the target adds them afterwards.
  if (inTarget && !inTarget->ID.empty()) tween->SetId(Engine::TweenId(inTarget->ID));
  // A move to a transform never runs from its end.
  TweenSettingsAddon::SetFrom(tween, from && animationType != AnimationType::MoveToTransform, relative);
  tween->SetAutoKill(autokill);
  if (ignoreTimeScale) tween->SetUpdate(true);
  return tween;
}

// The copy refers to the same settings as the original but gets no tween, so it builds its own
// when enabled.
TweenTarget::TweenTarget(const TweenTarget& other)
    : SceneBehaviour(other), _tweenData(other._tweenData), ID(other.ID), fadeTarget(other.fadeTarget),
      colorTarget(other.colorTarget), moveToTarget(other.moveToTarget), OnPlayCallback(other.OnPlayCallback),
      OnStartCallback(other.OnStartCallback), OnUpdateCallback(other.OnUpdateCallback),
      OnCompleteCallback(other.OnCompleteCallback), OnStepCallback(other.OnStepCallback) {}

void TweenTarget::OnEnable() {
  if (!_tweenData) {
    Dbg::LogError("Missing Tween Data!!! " + name(), this);
    // Without settings there is nothing to play, so the component switches itself off after
    // logging.
    SetEnabled(false);
    return;
  }
  if (!_tweener || !_tweener->IsActive()) CreateTween();
}

void TweenTarget::OnDisable() {
  if (_tweener && _tweener->IsActive() && _tweenData && _tweenData->autokill) _tweener->Kill();
}

void TweenTarget::OnDestroy() {
  // The exact opposite of the test in OnDisable. A tween whose settings have gone missing counts
  // as not autokill, so it is still ended here.
  if (_tweener && _tweener->IsActive() && !(_tweenData && _tweenData->autokill)) _tweener->Kill();
}

void TweenTarget::CreateTween() {
  if (_tweener && _tweener->IsActive()) _tweener->Kill();
  if (!_tweenData) return;
  // Creation, settings and callbacks run in this order, and each step passes null on, so a target
  // without the needed component ends with an empty `_tweener`.
  TweenPtr t = _tweenData->ApplyTweenSettings(this, _tweenData->CreateTween(this));
  t = AddTweenCallbacks(std::move(t));
  if (t && !ID.empty()) t->SetId(Engine::TweenId(ID));
  _tweener = std::move(t);
}

TweenPtr TweenTarget::AddTweenCallbacks(TweenPtr tween) {
  if (!tween) return tween;
  Engine::Ref<TweenTarget> self = this;
  auto& cb = tween->callbacks();
  cb.onComplete = [self] { if (self) self->OnCompleteCallback.Invoke(); };
  cb.onStepComplete = [self] { if (self) self->OnStepCallback.Invoke(); };
  cb.onStart = [self] { if (self) self->OnStartCallback.Invoke(); };
  // Needed for a move to a transform: the handler that aims the tween at the target's current
  // position sits in OnPlayCallback and is reached only through this call.
  cb.onPlay = [self] { if (self) self->OnPlayCallback.Invoke(); };
  cb.onUpdate = [self] { if (self) self->OnUpdateCallback.Invoke(); };
  return tween;
}

void TweenTarget::PlayTween(bool inReversed) {
  if (!_tweener || !_tweener->IsActive()) CreateTween();
  if (!_tweener) return;
  // Unlike the animator's version there is no choice: a finished or running tween is rewound
  // first. One paused midway is not, and goes on from where it stopped.
  if (_tweener->IsComplete() || _tweener->IsPlaying()) _tweener->Rewind(true);
  if (inReversed)
    _tweener->PlayBackwards();
  else
    _tweener->Play();
}
