#pragma once
// An achievement collectible placed in levels. Shown only in the levels it names (by level type,
// or by level def id); `Initialize`, run at start, destroys a hidden one, completes one whose achievement is
// already done, and otherwise gives it a tap-only touch target on a sphere or box trigger and
// its effect. The first tap sends one achievement progress ("qpr": tags [`achievementTagDefID`],
// `achievementDefID`, increment 1), hides it at once and, a second later when the achievement is
// done, completes every collectible of that achievement. `_xpTouchables` holds the enabled ones
// for the whole run; `ResetStatics` empties it for tests. Threads: main thread only.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class Touchable;
enum class ELevelType : int32_t;
namespace Engine {
class GameObject;
}

class XPTouchable : public ManagedBehaviour {
  KVRT_TYPE(XPTouchable, ManagedBehaviour, "XPTouchable")
  KVRT_MEMBERS(XPTouchable)

 public:
  enum class EColliderType : int32_t { Sphere = 0, Box = 1 };
  struct LevelRequirementInfo {
    KVRT_MEMBERS(LevelRequirementInfo)

   public:
    std::string levelDefID;
  };

  XPTouchable() = default;
  XPTouchable(const XPTouchable& other);
  ~XPTouchable() override;

  std::string achievementDefID = "71110";
  std::string achievementTagDefID = "71560";
  EColliderType _colliderType = EColliderType::Sphere;
  Engine::Vector3 _colliderCenter;
  float _sphereColliderRadius = 0.5f;
  Engine::Vector3 _boxColliderSize;
  bool _disableGameObjectWhenAchieved = false;
  Engine::Ref<Engine::GameObject> _fxTemplate;
  Engine::Vector3 _fxOffset;
  Engine::Color _fxColor = Engine::Color::white();
  Engine::Ref<Engine::GameObject> _fxSpawned;
  std::vector<LevelRequirementInfo> _levelRequirementInfos;
  std::vector<int32_t> _levelTypeRequirement;  // ELevelType values
  Engine::Ref<Touchable> _touchable;
  bool _touched = false;
  inline static std::vector<Engine::Ref<XPTouchable>> _xpTouchables;

  static void Add(XPTouchable* touchable);
  static void Remove(XPTouchable* touchable);
  static void ResetStatics() { _xpTouchables.clear(); }

  void Initialize();
  void TouchTap(Touchable* touchable);
  static void SetCompleteAll(const std::string& achievementId);
  void SetCompleteLocal();
  bool IsComplete() const;
  bool IsLevelHidden() const;

  // Runs `Initialize` once the level has started it.
  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;
};
