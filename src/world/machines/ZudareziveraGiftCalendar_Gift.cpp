/*
 * Takes a gift box through its pop-in, its wrapping and its opening. Setup wraps it from a
 * material and SetupGiftingTreeGift from two colour ids; both run PopIn, which also hides the
 * opening effects until Open shows them. Open starts the timeline and reports through a timer
 * computed from the timeline's length. Redeeming the gift and removing the box are left to the
 * caller's callback.
 */
#include "world/machines/ZudareziveraGiftCalendar_Gift.h"

#include <utility>

#include "core/routines/WaitController.h"
#include "data/charts/ColorChartData.h"
#include "data/defs/ColorDef.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace {
// An unset group is skipped, so a prefab need not fill every effect slot.
void ShowGiftGroup(const Engine::Ref<Engine::GameObject>& group, bool shown) {
  if (Engine::GameObject* go = group.get()) go->SetActive(shown);
}

// An id without a def gives white, so the box still gets a colour.
Engine::Color PrimaryColorOf(const std::string& colorDefId) {
  const auto color = ColorChartData::GetDefWithDefID(colorDefId, false);
  return color ? color->primaryColor() : Engine::Color::white();
}
}  // namespace

Engine::MemberTable ZudareziveraGiftCalendar_Gift::MakeMemberTable() {
  return Engine::MemberTableBuilder<ZudareziveraGiftCalendar_Gift>("ZudareziveraGiftCalendar_Gift")
      .Field("groupFXExplode", &ZudareziveraGiftCalendar_Gift::groupFXExplode)
      .Field("groupFXGlow", &ZudareziveraGiftCalendar_Gift::groupFXGlow)
      .Field("groupFXSpawn", &ZudareziveraGiftCalendar_Gift::groupFXSpawn)
      .Field("groupShadow", &ZudareziveraGiftCalendar_Gift::groupShadow)
      .Field("groupOnOpen", &ZudareziveraGiftCalendar_Gift::groupOnOpen)
      .Field("renderers", &ZudareziveraGiftCalendar_Gift::renderers)
      .Field("groupIsMember", &ZudareziveraGiftCalendar_Gift::groupIsMember)
      .Field("openDirector", &ZudareziveraGiftCalendar_Gift::openDirector)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ZudareziveraGiftCalendar_Gift);

// The opening flag and the running tween are left out on purpose of the copy's state: a copy
// starts unopened and never kills the pop-in of its source.
ZudareziveraGiftCalendar_Gift::ZudareziveraGiftCalendar_Gift(const ZudareziveraGiftCalendar_Gift& other)
    : ManagedBehaviour(other),
      groupFXExplode(other.groupFXExplode),
      groupFXGlow(other.groupFXGlow),
      groupFXSpawn(other.groupFXSpawn),
      groupShadow(other.groupShadow),
      groupOnOpen(other.groupOnOpen),
      renderers(other.renderers),
      giftInfo(other.giftInfo),
      wrappedGift(other.wrappedGift),
      groupIsMember(other.groupIsMember),
      openDirector(other.openDirector) {}

// The old tween is killed first, or two tweens would write the same scale. Only the first of the
// four tween components is used and it drives all axes, so a value of 0.5 gives the scale (0.5,
// 0.5, 0.5). The setter tests its reference because the box may be destroyed before the tween
// ends.
void ZudareziveraGiftCalendar_Gift::PopIn() {
  Engine::Transform* t = transform();
  if (popIn_) popIn_->Kill();
  t->SetLocalScale(Engine::Vector3::zero());
  ShowGiftGroup(groupOnOpen, false);
  const Engine::Ref<Engine::Transform> box(t);
  popIn_ = Engine::Tween::To([] { return Engine::TweenValue{{0, 0, 0, 0}}; },
                    [box](const Engine::TweenValue& v) {
                      if (box) box->SetLocalScale({v.v[0], v.v[0], v.v[0]});
                    },
                    Engine::TweenValue{{1, 0, 0, 0}}, 1, kPopInSeconds);
  popIn_->SetId(kTweenId).SetTarget(t);
}

void ZudareziveraGiftCalendar_Gift::Setup(const ZudareziveraGiftInfo& info, Engine::Material* material) {
  PopIn();
  ShowGiftGroup(groupFXExplode, false);
  ShowGiftGroup(groupShadow, false);
  giftInfo = info;
  for (const Engine::Ref<Engine::Renderer>& r : renderers)
    if (Engine::Renderer* renderer = r.get()) renderer->SetSharedMaterial(material);
  ShowGiftGroup(groupIsMember, info.type == GiftType::Member);
  // A null material has already been handed to the renderers above; the particles keep their
  // colours, as there is nothing to read from.
  if (!material) return;
  const std::vector<Engine::ParticleSystem*> systems = gameObject()->GetComponentsInChildren<Engine::ParticleSystem>();
  // Even indexes take green and odd ones red: of three systems, 0 and 2 are green and 1 is red.
  for (size_t i = 0; i < systems.size(); ++i)
    systems[i]->main().startColor = material->GetColor(i % 2 == 0 ? "_GreenColor" : "_RedColor");
}

void ZudareziveraGiftCalendar_Gift::SetupGiftingTreeGift(const WrappedGift& gift, bool showSpawnEffects) {
  wrappedGift = gift;
  ShowGiftGroup(groupFXExplode, false);
  ShowGiftGroup(groupFXGlow, false);
  ShowGiftGroup(groupFXSpawn, showSpawnEffects);
  ShowGiftGroup(groupShadow, true);
  PopIn();
  const Engine::Color first = PrimaryColorOf(gift.color1DefId), second = PrimaryColorOf(gift.color2DefId);
  SetColor(first, second);
  for (Engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    ps->main().startColor = first;
}

void ZudareziveraGiftCalendar_Gift::SetColor(Engine::Color first, Engine::Color second) {
  for (const Engine::Ref<Engine::Renderer>& r : renderers) {
    Engine::Renderer* renderer = r.get();
    if (!renderer) continue;
    // Each wrapped gift has its own pair of colours, so they are written to the material the
    // renderer returns and not set through a shared one as in Setup.
    if (Engine::Material* own = renderer->material()) {
      own->SetColor("_GreenColor", first);
      own->SetColor("_RedColor", second);
    }
  }
}

void ZudareziveraGiftCalendar_Gift::Open(std::function<void()> onAnimationComplete) {
  if (_opening) return;
  _opening = true;
  ShowGiftGroup(groupOnOpen, true);
  Engine::PlayableDirector* director = openDirector.get();
  if (director) director->Play();
  // A 3 s timeline reports after 2.1 s. Without a director the length counts as 0, so the callback
  // is still scheduled and the caller is not left waiting.
  const double duration = director ? director->duration() : 0.0;
  const Engine::Ref<ZudareziveraGiftCalendar_Gift> self(this);
  OV::Waiters::WaitController::DoAfterWait(static_cast<float>(kReportAt * duration),
                                           [self, done = std::move(onAnimationComplete)] {
                                             // The callback runs even if the box is gone, so it
                                             // must check its own references. The flag is cleared
                                             // only afterwards, so a call to Open from inside the
                                             // callback is ignored.
                                             if (done) done();
                                             if (self) self->_opening = false;
                                           });
}
