#pragma once
// The wrapped gift box of the holiday gift calendar: it pops in (scale 0 to 1 over 0.7 s, tween
// id "gift"), takes its wrapping from a material (its particles alternate the material's
// "_GreenColor" and "_RedColor") or from the two colours of a wrapped gift record (the den gifting
// tree's and the gift station's boxes; every particle takes the first colour), and opens with its timeline, reporting at
// 70 % of the timeline; a second opening before that report is ignored. Threads: main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "model/GiftInfo.h"
#include "world/machines/ZudareziveraGiftInfo.h"

namespace Engine {
class GameObject;
class Material;
class PlayableDirector;
class Renderer;
class Tween;
}  // namespace Engine

class ZudareziveraGiftCalendar_Gift : public ManagedBehaviour {
  KVRT_TYPE(ZudareziveraGiftCalendar_Gift, ManagedBehaviour, "ZudareziveraGiftCalendar_Gift")
  KVRT_MEMBERS(ZudareziveraGiftCalendar_Gift)

 public:
  static constexpr const char* kTweenId = "gift";
  static constexpr float kPopInSeconds = 0.7f;
  static constexpr double kReportAt = 0.7;

  ZudareziveraGiftCalendar_Gift() = default;
  ZudareziveraGiftCalendar_Gift(const ZudareziveraGiftCalendar_Gift& other);

  Engine::Ref<Engine::GameObject> groupFXExplode, groupFXGlow, groupFXSpawn, groupShadow, groupOnOpen;
  std::vector<Engine::Ref<Engine::Renderer>> renderers;
  ZudareziveraGiftInfo giftInfo;
  WrappedGift wrappedGift;
  Engine::Ref<Engine::GameObject> groupIsMember;
  Engine::Ref<Engine::PlayableDirector> openDirector;

  bool opening() const { return _opening; }
  void Setup(const ZudareziveraGiftInfo& info, Engine::Material* material);
  void SetupGiftingTreeGift(const WrappedGift& gift, bool showSpawnEffects);
  void SetColor(Engine::Color first, Engine::Color second);
  void Open(std::function<void()> onAnimationComplete);

 private:
  void PopIn();
  bool _opening = false;
  std::shared_ptr<Engine::Tween> popIn_;  // the running pop-in, stopped by a new set-up
};
