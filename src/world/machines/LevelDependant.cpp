// The level- and calendar-dependent objects and tints.
#include <functional>
#include <unordered_set>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/BundleTypes.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"
#include "world/RoomManager.h"
#include "world/machines/LevelCalendarTint.h"
#include "world/machines/LevelDependantObject.h"
#include "world/machines/LevelDependantTint.h"

// --- the level match ---

Engine::Routine WaitForLevelMatch(Engine::Ref<ManagedBehaviour> owner, std::string levelID,
                                  std::function<void(bool)> decide) {
  while (!RoomManager::instance()) co_yield nullptr;
  // The wait can span many frames, in which the owner may have been destroyed, so it is tested
  // before the callback runs.
  if (!owner) co_return;
  // When no current level is set, this decides false, the same as for a different level.
  decide(RoomManager::currentLevelID && *RoomManager::currentLevelID == levelID);
}

namespace {
// Starts the wait on the GCR runner. With an empty level id, or without a runner, `decide` is
// never called and the caller's objects keep their state.
void StartLevelMatch(ManagedBehaviour* owner, const std::string& levelID, std::function<void(bool)> decide) {
  if (levelID.empty()) return;
  if (GCR* runner = GCR::instance())
    runner->StartCoroutine(WaitForLevelMatch(Engine::Ref<ManagedBehaviour>(owner), levelID, std::move(decide)));
}
}  // namespace

Engine::MemberTable LevelDependantObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelDependantObject>("LevelDependantObject")
      .Field("levelID", &LevelDependantObject::levelID)
      .Field("onIfLevelMatch", &LevelDependantObject::onIfLevelMatch)
      .Field("offIfLevelMatch", &LevelDependantObject::offIfLevelMatch)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelDependantObject);

void LevelDependantObject::MStart() {
  ManagedBehaviour::MStart();
  const Engine::Ref<LevelDependantObject> self(this);
  StartLevelMatch(this, levelID, [self](bool match) {
    if (self) self->Apply(match);
  });
}

// Sets both lists from one answer, touching just the objects whose own active flag differs, so
// those already right get no needless SetActive call. An object in both lists ends as the second
// loop leaves it: on a match it is switched on, then off again.
void LevelDependantObject::Apply(bool match) {
  for (const auto& o : onIfLevelMatch)
    if (Engine::GameObject* go = o.get(); go && go->activeSelf() != match) go->SetActive(match);
  // For this list the wanted state is the opposite of `match`: with match true an active object is
  // switched off, and with match false an inactive one is switched on.
  for (const auto& o : offIfLevelMatch)
    if (Engine::GameObject* go = o.get(); go && go->activeSelf() == match) go->SetActive(!match);
}

// --- the level tint ---

Engine::MemberTable LevelDependantTint::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelDependantTint>("LevelDependantTint")
      .Field("levelID", &LevelDependantTint::levelID)
      .Field("colorIfMatch", &LevelDependantTint::colorIfMatch)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelDependantTint);

void LevelDependantTint::MStart() {
  ManagedBehaviour::MStart();
  const Engine::Ref<LevelDependantTint> self(this);
  StartLevelMatch(this, levelID, [self](bool match) {
    // A level that does not match changes nothing here, so no colour is saved either.
    if (self && match) self->SetColor(self->colorIfMatch);
  });
}

// Keeps the first colour it is given and ignores later ones. Without that guard a second SetColor
// would save the tint itself, and ForceSetColorDefault would have nothing to go back to.
void LevelDependantTint::Save(Engine::Color current) {
  if (savedColor_) return;
  initialColor_ = current;
  savedColor_ = true;
}

// Colours whichever of the three components the object has. Each old colour is offered to Save
// before it is overwritten, so the order widget, image, mesh decides which one is kept when
// several are present.
void LevelDependantTint::SetColor(Engine::Color color) {
  if (auto* widget = gameObject()->GetComponent<Engine::UIWidget>()) {
    Save(widget->color);
    widget->color = color;
  }
  if (auto* image = gameObject()->GetComponent<Engine::Image>()) {
    Save(image->color);
    image->color = color;
  }
  if (auto* mesh = gameObject()->GetComponent<Engine::MeshRenderer>()) {
    // The shared material is changed in place, so other renderers that use the same material
    // change colour with it.
    if (Engine::Material* shared = mesh->sharedMaterial()) {
      Save(shared->color());
      shared->SetColor(color);
    }
  }
}

// Does nothing until a colour has been saved. The saved colour stays kept afterwards, so tint and
// default can be switched back and forth.
void LevelDependantTint::ForceSetColorDefault() {
  if (savedColor_) SetColor(initialColor_);
}

// --- the calendar tint ---

Engine::MemberTable LevelCalendarTint::CalendarColorTint::MakeMemberTable() {
  return Engine::MemberTableBuilder<CalendarColorTint>("LevelCalendarTint.CalendarColorTint")
      .Field("materialList", &CalendarColorTint::materialList)
      .Field("color", &CalendarColorTint::color)
      .Build();
}

Engine::MemberTable LevelCalendarTint::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelCalendarTint>("LevelCalendarTint")
      .Field("fogColor", &LevelCalendarTint::fogColor)
      .Field("fogStart", &LevelCalendarTint::fogStart)
      .Field("fogEnd", &LevelCalendarTint::fogEnd)
      .Field("calendarID", &LevelCalendarTint::calendarID)
      .Field("colorTintList", &LevelCalendarTint::colorTintList)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelCalendarTint);

// Copies the settings but not the saved fog, the changed flag or the found renderers. A copy
// therefore searches for its own renderers and does not restore fog it never changed.
LevelCalendarTint::LevelCalendarTint(const LevelCalendarTint& other)
    : SceneBehaviour(other),
      forceOn(other.forceOn),
      fogColor(other.fogColor),
      fogStart(other.fogStart),
      fogEnd(other.fogEnd),
      calendarID(other.calendarID),
      colorTintList(other.colorTintList) {}

// Leaves the scene alone unless the calendar chart is loaded, an id is set, its def is found and
// that calendar is available. Renderers must be gathered before tinting, because TintMaterial
// walks the stored list.
void LevelCalendarTint::OnEnable() {
  forceOn = false;
  if (!CalendarChartData::HasInstance() || calendarID.empty() || calendarID == "-1") return;
  const auto calendar = CalendarChartData::GetDefWithDefID(calendarID, false);
  if (!calendar) {
    Dbg::Log("Failed to find CalendarChart def on " + gameObject()->name());
    return;
  }
  if (!calendar->IsAvailable()) return;
  // The scene search runs once per component and its result is kept for later enables, so
  // renderers created after it are not tinted.
  if (!renderersFound_) {
    for (Engine::Renderer* r : Engine::FindObjectsOfType<Engine::Renderer>(true)) foundRenderers_.emplace_back(r);
    renderersFound_ = true;
  }
  for (const CalendarColorTint& tint : colorTintList) TintMaterial(tint.materialList, tint.color);
  // The current fog has to be read before the setters below overwrite it, since OnDestroy puts
  // these three values back.
  savedFogColor_ = Engine::RenderSettings::fogColor();
  savedFogStart_ = Engine::RenderSettings::fogStartDistance();
  savedFogEnd_ = Engine::RenderSettings::fogEndDistance();
  Engine::RenderSettings::SetFogColor(fogColor);
  // The two distances are applied as a pair: with fogStart 10 and fogEnd -1, neither changes and
  // just the fog colour is taken.
  if (fogStart != -1 && fogEnd != -1) {
    Engine::RenderSettings::SetFogStartDistance(fogStart);
    Engine::RenderSettings::SetFogEndDistance(fogEnd);
  }
  // Set last, once there are saved values to restore; OnDestroy does nothing without it.
  fogChanged_ = true;
}

// Finds materials by name, not by pointer, because a renderer's own copy is a different object
// from the listed asset. The names go into a set first, so each renderer material costs one
// lookup.
void LevelCalendarTint::TintMaterial(const std::vector<Engine::Ref<Engine::Material>>& materials, Engine::Color color) {
  std::unordered_set<std::string> names;
  for (const auto& m : materials)
    if (const Engine::Material* material = m.get()) names.insert(material->name() + " (Instance)");
  for (const auto& r : foundRenderers_) {
    Engine::Renderer* renderer = r.get();
    if (!renderer) continue;
    for (Engine::Material* own : renderer->materials()) {
      // The match is exact: a listed material "Rock" tints "Rock (Instance)" but not "Rock" or
      // "Rock 2 (Instance)".
      if (!own || !names.contains(own->name())) continue;
      own->SetColor("_Color", color);
      // The two keywords are switched as a pair, so a material does not keep both variants
      // enabled.
      own->EnableKeyword("TINT_ON");
      own->DisableKeyword("TINT_OFF");
    }
  }
}

// Puts back all three fog values, even when just the colour was changed, and then clears the flag
// so a repeated call does nothing. The tinted materials are left as they are.
void LevelCalendarTint::OnDestroy() {
  if (!fogChanged_) return;
  Engine::RenderSettings::SetFogColor(savedFogColor_);
  Engine::RenderSettings::SetFogStartDistance(savedFogStart_);
  Engine::RenderSettings::SetFogEndDistance(savedFogEnd_);
  fogChanged_ = false;
}

void LevelCalendarTint::OnApplicationQuit() {
  Dbg::Log("Application ending after " + std::to_string(Engine::Time::realtimeSinceStartup()) + " seconds");
}
