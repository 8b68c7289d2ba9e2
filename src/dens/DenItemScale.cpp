/*
 * Runs both directions of the scaling as tweens on the transform's local scale. Each call to Scale
 * first makes sure the original scale is stored, then kills the tween registered under the
 * transform's id, and starts a new one under that same id, so the two directions never compete for
 * the scale.
 */
#include "dens/DenItemScale.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Tween.h"

Engine::MemberTable DenItemScale::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenItemScale>("DenItemScale").Field("_originalScale", &DenItemScale::_originalScale).Build();
}
KVRT_BUNDLE_COMPONENT(DenItemScale);

void DenItemScale::RecordOriginalScale() {
  // The first call wins: a later one could catch the scale partway through a tween, and a show
  // would then grow back to that size.
  if (recorded_) return;
  recorded_ = true;
  _originalScale = transform()->localScale();
}

void DenItemScale::Start() { RecordOriginalScale(); }

void DenItemScale::Scale(bool show) {
  // Added and used in one step, before the engine starts it: the scale it has now is its own.
  RecordOriginalScale();
  Engine::Ref<Engine::Transform> target(transform());
  const auto get = [target] {
    Engine::TweenValue v;
    if (target) {
      const Engine::Vector3 s = target->localScale();
      v.v[0] = s.x, v.v[1] = s.y, v.v[2] = s.z;
    }
    return v;
  };
  const auto set = [target](const Engine::TweenValue& v) {
    if (target) target->SetLocalScale({v.v[0], v.v[1], v.v[2]});
  };
  // A hide still running would deactivate the object after this show.
  Engine::TweenLibrary::Kill(Engine::TweenId(target.get()));
  if (show) {
    gameObject()->SetActive(true);
    Engine::TweenValue end;
    end.v[0] = _originalScale.x, end.v[1] = _originalScale.y, end.v[2] = _originalScale.z;
    Engine::Tween::To(get, set, end, 3, 1.0f)->SetDelay(0.5f).SetEase(Engine::Ease::OutBounce).SetId(Engine::TweenId(target.get()));
    return;
  }
  // The callback runs after this call has returned, so it holds its own reference and tests it
  // before use.
  Engine::Ref<Engine::GameObject> owner(gameObject());
  auto tween = Engine::Tween::To(get, set, Engine::TweenValue{}, 3, 0.5f);
  tween->SetEase(Engine::Ease::InBack).SetId(Engine::TweenId(target.get()));
  tween->callbacks().onComplete = [owner] {
    if (owner) owner->SetActive(false);
  };
}
