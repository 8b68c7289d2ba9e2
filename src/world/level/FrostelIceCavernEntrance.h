#pragma once
// The ice sealing the mountain cave breaks open at the specific day and time of calendar
// "76242". While waiting the level shows the sealed entrance and a countdown: the ticker only in
// the last 2 days, the bar at the seconds left over global "76247" (0, with a warning, when that
// setting is 0 or less), the warning colour tween in the last hour. At the moment the director's
// object is activated: its timeline calls "OnEventStart" (cut camera blend, HUD out, the local
// avatar runs to a random spot, the earthquake on, the groups and actor holders hidden, the
// break sound), "SpawnPhantoms" (bursts of bundle def "76408", 0.25 s apart, each gone 5 s
// later; three on Lowest, Low and Medium devices) and "OnEventEnd" (the open entrance, actors and
// HUD back). A level loaded after the moment shows the open entrance at once. The static
// instance is the enabled entrance; `eventInProgress` hides the actors' overlays.
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class PlayableDirector;
class Transform;
class UIProgressBar;
class UITweener;
}  // namespace Engine
class CalendarChartSpecificDayTimeTicker;
class CalendarDef;
class CoreAudioSource;
class LevelEarthquake;

class FrostelIceCavernEntrance : public ManagedBehaviour {
  KVRT_TYPE(FrostelIceCavernEntrance, ManagedBehaviour, "FrostelIceCavernEntrance")
  KVRT_MEMBERS(FrostelIceCavernEntrance)

 public:
  static constexpr const char* kCalendarDefID = "76242";
  static constexpr const char* kProgressGlobal = "76247";
  static constexpr const char* kPhantomBundleDefID = "76408";
  static constexpr double kTickerSeconds = 2 * 24 * 3600.0;
  static constexpr double kWarningSeconds = 3600.0;
  static constexpr float kBurstSpacingSeconds = 0.25f;
  static constexpr float kBurstLifeSeconds = 5.0f;

  FrostelIceCavernEntrance() = default;
  FrostelIceCavernEntrance(const FrostelIceCavernEntrance& other);

  Engine::Ref<Engine::PlayableDirector> director;
  Engine::Ref<Engine::GameObject> groupIceChunks;
  Engine::Ref<Engine::UIProgressBar> progressBar;
  Engine::Ref<CalendarChartSpecificDayTimeTicker> ticker;
  Engine::Ref<Engine::UITweener> colorTextWarningTween;
  Engine::Ref<LevelEarthquake> levelEarthquake;
  Engine::Ref<Engine::Transform> spawnedPhantomParent;
  int phantomGroups = 5;
  Engine::Ref<CoreAudioSource> audioIceBreakEvent;
  Engine::Ref<Engine::GameObject> groupBeforeIceBreak, groupOnDuringIceBreak;
  std::vector<Engine::Ref<Engine::GameObject>> groupOffAfterIceBreak;
  std::vector<Engine::Ref<Engine::Transform>> runToLocations;
  Engine::Ref<Engine::GameObject> _networkedActors, _localActor, _pets;

  static FrostelIceCavernEntrance* instance() { return instance_.get(); }
  static void ResetForTests() { instance_ = nullptr; }
  bool eventInProgress() const { return eventInProgress_; }
  bool waitingForEvent() const { return _waitingForEvent; }

  void OnEventStart();
  void SpawnPhantoms();
  void OnEventEnd();
  void RunAwayFromIce();
  void ResetPlayerCamera();

  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;

 private:
  double SecondsUntilEvent() const;
  void ShowActors(bool shown);
  void SpawnPhantomBurst();

  std::shared_ptr<CalendarDef> _eventCalendarDef;
  bool _waitingForEvent = false;
  bool eventInProgress_ = false;
  bool warnedProgressSetting_ = false;
  inline static Engine::Ref<FrostelIceCavernEntrance> instance_;
};
