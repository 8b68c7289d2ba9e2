/*
 * Builds a collectible's touch target at run time and spreads completion from one collectible to
 * the others of the same achievement through the shared list `_xpTouchables`. `MOnEnable` and
 * `MOnDisable` keep that list in step with the enabled objects, while `MStart` runs `Initialize`,
 * which ends in either a destroyed component or a collider, `Touchable` and effect. `TouchTap`
 * hides the tapped object at once but asks `IsComplete` a second later, because completion is read
 * from the local user's achievements and not from the request. `SetCompleteAll` then walks the
 * list and hides the matching entries.
 */
#include "world/level/XPTouchable.h"

#include <algorithm>
#include <memory>

#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/charts/AchievementsChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/AchievementXtHandler.h"
#include "ui/hud/Achievement.h"
#include "world/RoomManager.h"
#include "world/Touchable.h"

Engine::MemberTable XPTouchable::LevelRequirementInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelRequirementInfo>("XPTouchable+LevelRequirementInfo")
      .Field("levelDefID", &LevelRequirementInfo::levelDefID)
      .Build();
}

// Lists the authored settings; the run-time state (`_touchable`, `_fxSpawned`, `_touched`) is left
// out and starts at its defaults.
Engine::MemberTable XPTouchable::MakeMemberTable() {
  using C = XPTouchable;
  return Engine::MemberTableBuilder<C>("XPTouchable")
      .Field("achievementDefID", &C::achievementDefID)
      .Field("achievementTagDefID", &C::achievementTagDefID)
      .Field("_colliderType", &C::_colliderType)
      .Field("_colliderCenter", &C::_colliderCenter)
      .Field("_sphereColliderRadius", &C::_sphereColliderRadius)
      .Field("_boxColliderSize", &C::_boxColliderSize)
      .Field("_disableGameObjectWhenAchieved", &C::_disableGameObjectWhenAchieved)
      .Field("_fxTemplate", &C::_fxTemplate)
      .Field("_fxOffset", &C::_fxOffset)
      .Field("_fxColor", &C::_fxColor)
      .Field("_levelRequirementInfos", &C::_levelRequirementInfos)
      .Field("_levelTypeRequirement", &C::_levelTypeRequirement)
      .Method("Initialize", &C::Initialize)
      .Method("TouchTap", &C::TouchTap)
      .Build();
}
KVRT_BUNDLE_COMPONENT(XPTouchable);
KVRT_REGISTER_TYPE(XPTouchable);

// Copies the same settings the member table lists. A copy starts untouched, with no spawned
// effect, and joins `_xpTouchables` through its own `MOnEnable`.
XPTouchable::XPTouchable(const XPTouchable& other)
    : ManagedBehaviour(other),
      achievementDefID(other.achievementDefID),
      achievementTagDefID(other.achievementTagDefID),
      _colliderType(other._colliderType),
      _colliderCenter(other._colliderCenter),
      _sphereColliderRadius(other._sphereColliderRadius),
      _boxColliderSize(other._boxColliderSize),
      _disableGameObjectWhenAchieved(other._disableGameObjectWhenAchieved),
      _fxTemplate(other._fxTemplate),
      _fxOffset(other._fxOffset),
      _fxColor(other._fxColor),
      _levelRequirementInfos(other._levelRequirementInfos),
      _levelTypeRequirement(other._levelTypeRequirement) {}

// Keeps the static list from holding an entry for a dead object; if `MOnDisable` has already
// removed it, this finds nothing to erase.
XPTouchable::~XPTouchable() { Remove(this); }

// Ignores null and an object already listed, so enabling the same collectible again cannot enter
// it twice.
void XPTouchable::Add(XPTouchable* touchable) {
  if (!touchable) return;
  for (const Engine::Ref<XPTouchable>& t : _xpTouchables)
    if (t.get() == touchable) return;
  _xpTouchables.emplace_back(touchable);
}

void XPTouchable::Remove(XPTouchable* touchable) {
  // Also sweeps out entries whose object is gone, whichever collectible is being removed.
  std::erase_if(_xpTouchables, [touchable](const Engine::Ref<XPTouchable>& t) { return !t || t.get() == touchable; });
}

void XPTouchable::MStart() {
  ManagedBehaviour::MStart();
  Initialize();
}

void XPTouchable::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  Add(this);
}

void XPTouchable::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  Remove(this);
}

// One match is enough, by level type or by level id. With both lists empty nothing can match, so
// the collectible is hidden in every level; the same holds while no current level is known.
bool XPTouchable::IsLevelHidden() const {
  const LevelDef* level = RoomManager::instance() ? RoomManager::currentLevelDef.get() : nullptr;
  if (!level) return true;
  if (!_levelTypeRequirement.empty() &&
      std::find(_levelTypeRequirement.begin(), _levelTypeRequirement.end(), static_cast<int32_t>(level->levelType)) !=
          _levelTypeRequirement.end())
    return false;
  // An invalid id is skipped before the comparison, so an unfilled requirement cannot match a
  // level.
  for (const LevelRequirementInfo& info : _levelRequirementInfos)
    if (BaseDef::isValidDefID(info.levelDefID) && info.levelDefID == level->defID) return false;
  return true;
}

// A missing user, a missing achievement entry and a null entry each count as not complete.
bool XPTouchable::IsComplete() const {
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  if (!me) return false;
  const auto it = me->achievements.find(achievementDefID);
  return it != me->achievements.end() && it->second && it->second->Completed();
}

// Meant to run once per object, since each full run adds another collider, `Touchable` and effect.
// The level test comes before the completion test, so a hidden collectible goes away without
// touching the others.
void XPTouchable::Initialize() {
  if (IsLevelHidden()) {
    Engine::Object::Destroy(this);
    return;
  }
  if (IsComplete()) {
    // Runs before the destroy, so listed collectibles of the same achievement are hidden too, not
    // just this one.
    SetCompleteAll(achievementDefID);
    Engine::Object::Destroy(this);
    return;
  }
  Engine::GameObject* go = gameObject();
  // The collider is a trigger, so it can be hit by touches without blocking movement.
  switch (_colliderType) {
    case EColliderType::Sphere: {
      auto* sphere = go->AddComponent<Engine::SphereCollider>();
      sphere->SetIsTrigger(true);
      sphere->SetRadius(_sphereColliderRadius);
      sphere->SetCenter(_colliderCenter);
      break;
    }
    case EColliderType::Box: {
      auto* box = go->AddComponent<Engine::BoxCollider>();
      box->SetIsTrigger(true);
      box->SetSize(_boxColliderSize);
      box->SetCenter(_colliderCenter);
      break;
    }
    default:
      Dbg::LogError("XPTouchable: collider type " + std::to_string(static_cast<int32_t>(_colliderType)) + " on " +
                    go->name() + " is not a sphere or a box");
      // Leaves the object with no touch target and no effect, as there is no collider to tap.
      return;
  }
  Touchable* touchable = go->AddComponent<Touchable>();
  touchable->isTappable = true;
  touchable->isSelectable = false;
  touchable->requiresTapToSelect = false;
  touchable->isDraggable = false;
  touchable->isRotatable = false;
  touchable->isHoverable = false;
  _touchable = touchable;
  if (const Engine::GameObject* fx = _fxTemplate.get()) {
    Engine::GameObject* spawned = Engine::GameObject::Instantiate(*fx, transform(), false);
    if (!spawned) return;
    // Set as a local position under this object, so the offset follows its parent's place,
    // rotation and scale.
    spawned->transform()->SetLocalPosition(_fxOffset);
    if (auto* particles = spawned->GetComponentInChildren<Engine::ParticleSystem>(true))
      particles->main().startColor = _fxColor;
    _fxSpawned = spawned;
  }
}

// `_touched` is set only after the achievement checks pass, so a tap that fails them sends nothing
// and leaves the collectible open to a later tap.
void XPTouchable::TouchTap(Touchable*) {
  if (_touched || !BaseDef::isValidDefID(achievementDefID)) return;
  if (!AchievementsChartData::GetDefWithDefID(achievementDefID, false)) {
    Dbg::LogWarning("XPTouchable: no achievement " + achievementDefID);
    return;
  }
  AchievementXtHandler::RequestAchievementProgress({achievementTagDefID}, achievementDefID, 1);
  _touched = true;
  Dbg::Log("#XPTouchable# " + gameObject()->name() + " collected for achievement " + achievementDefID);
  // Without `_disableGameObjectWhenAchieved` the object stays active here, and `_touched` is what
  // stops a second tap from sending progress again.
  SetCompleteLocal();
  // The object may be destroyed during the one-second wait, so the callback holds a reference it
  // can test instead of a bare `this`. If the achievement is still not complete by then, the other
  // collectibles stay as they are.
  const Engine::Ref<XPTouchable> self(this);
  OV::Waiters::WaitController::DoAfterWait(1.0f, [self] {
    if (self && self->IsComplete()) SetCompleteAll(self->achievementDefID);
  });
}

// Hides the effect, and the whole object if so configured. Deactivating the object can run
// `MOnDisable`, which changes `_xpTouchables` in the middle of a caller's loop.
void XPTouchable::SetCompleteLocal() {
  if (Engine::GameObject* fx = _fxSpawned.get()) fx->SetActive(false);
  if (_disableGameObjectWhenAchieved) gameObject()->SetActive(false);
}

void XPTouchable::SetCompleteAll(const std::string& achievementId) {
  // Hiding an entry disables it, which may take it off the list already: entries are removed by
  // identity, not by index.
  for (size_t i = _xpTouchables.size(); i-- > 0;) {
    // Hiding one entry can take several off the list. With three entries, if handling index 2
    // leaves one behind, index 1 is skipped here and the walk goes on at index 0.
    if (i >= _xpTouchables.size()) continue;
    XPTouchable* t = _xpTouchables[i].get();
    if (!t || t->achievementDefID != achievementId) continue;
    t->SetCompleteLocal();
    // Needed for entries that stay active after `SetCompleteLocal`; for one already removed by its
    // disable it does nothing.
    Remove(t);
  }
}
