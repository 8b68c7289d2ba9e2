/*
 * Drives the look of a machine from status reports that arrive as messages. A report for the
 * watched def only stores a flag; the next update compares that flag with the look last applied
 * and, when they differ, switches objects, particles, materials, bar and sound together. Active
 * reports also move the progress bar directly, and the bar's change handler recolours its fill.
 * Enabling caches the child components and starts listening, and disabling or destruction undoes
 * the registration. Two further entry points open the store found among the children and walk the
 * local avatar to a set position.
 */
#include "world/machines/DinoEggExcavator.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/SystemMessages.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
// The machine walks the local avatar to its keeper (actors sit above the world) and opens the
// egg store of the economy layer above.
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "economy/StoreManager2D.h"

namespace {
// Length of the single colour fade ApplyLook starts on each switch; nothing here repeats it.
constexpr float kBlinkSeconds = 0.5f;
const Engine::Color kRed(1, 0, 0, 1);
const Engine::Color kYellow(1, 0.92156863f, 0.015686275f, 1);
const Engine::Color kGreen(0, 1, 0, 1);

// Returns null when the renderer is gone or the index lies outside its materials, and callers then
// skip just that part of the look. With five materials, for instance, an index of 5 is out of
// range while 4 still works.
Engine::Material* MachineMaterial(const Engine::Ref<Engine::Renderer>& renderer, int index) {
  Engine::Renderer* r = renderer.get();
  if (!r || index < 0 || static_cast<size_t>(index) >= r->materialCount()) return nullptr;
  return r->materialAt(static_cast<size_t>(index));
}

// The supply's size as "LimitedInfo" → "maxLimit" holds it; none when it is no integer.
std::optional<int32_t> SupplySize(const AvatarDef& pet) {
  const nlohmann::json* info = pet.GetLogicJson("LimitedInfo");
  if (!info || !info->is_object() || !info->contains("maxLimit")) return std::nullopt;
  const nlohmann::json& value = info->at("maxLimit");
  // The limit may be stored as a number or as a string, so 200 and "200" must both end up as the
  // text 200. Calling dump() on a string would keep its quotes and the parse would fail.
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  int32_t size = 0;
  if (!Invariant::TryParseInt32(text, size)) return std::nullopt;
  return size;
}
}  // namespace

// Lists the same fields as the copy constructor below; a new configurable field belongs in both.
// Runtime state such as the flags and caches is in neither.
Engine::MemberTable DinoEggExcavator::MakeMemberTable() {
  return Engine::MemberTableBuilder<DinoEggExcavator>("DinoEggExcavator")
      .Field("groupEggsAvailable_Yes", &DinoEggExcavator::groupEggsAvailable_Yes)
      .Field("groupEggsAvailable_No", &DinoEggExcavator::groupEggsAvailable_No)
      .Field("groupUI", &DinoEggExcavator::groupUI)
      .Field("rendererMachine", &DinoEggExcavator::rendererMachine)
      .Field("transformNavToMorwick", &DinoEggExcavator::transformNavToMorwick)
      .Field("audioOn", &DinoEggExcavator::audioOn)
      .Field("lightbulbMaterialIndex", &DinoEggExcavator::lightbulbMaterialIndex)
      .Field("blinkingLightMaterialIndex", &DinoEggExcavator::blinkingLightMaterialIndex)
      .Field("blinkingLightColorMaterialColorDefault", &DinoEggExcavator::blinkingLightColorMaterialColorDefault)
      .Field("sapphireMaterialIndex", &DinoEggExcavator::sapphireMaterialIndex)
      .Field("progress", &DinoEggExcavator::progress)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DinoEggExcavator);

// Copies the configured fields only. Runtime state starts at its defaults because a copied
// listening_ of true would make MOnEnable skip registering the new object, and the cached
// particles and animator would be those of the source.
DinoEggExcavator::DinoEggExcavator(const DinoEggExcavator& other)
    : ManagedBehaviour(other),
      groupEggsAvailable_Yes(other.groupEggsAvailable_Yes),
      groupEggsAvailable_No(other.groupEggsAvailable_No),
      groupUI(other.groupUI),
      rendererMachine(other.rendererMachine),
      transformNavToMorwick(other.transformNavToMorwick),
      audioOn(other.audioOn),
      lightbulbMaterialIndex(other.lightbulbMaterialIndex),
      blinkingLightMaterialIndex(other.blinkingLightMaterialIndex),
      blinkingLightColorMaterialColorDefault(other.blinkingLightColorMaterialColorDefault),
      sapphireMaterialIndex(other.sapphireMaterialIndex),
      progress(other.progress) {}

// Repeats the cleanup of MOnDisable for the case where that has not run. The listening_ flag makes
// a second StopListening harmless, and _instance is cleared only while it still points here, so a
// newer machine keeps its place.
DinoEggExcavator::~DinoEggExcavator() {
  StopListening();
  if (_instance.get() == this) _instance = nullptr;
}

void DinoEggExcavator::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  _instance = this;
  // Emptied first, since enabling again would otherwise append the same particle systems a second
  // time.
  _particles.clear();
  for (Engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) _particles.emplace_back(ps);
  _animator = gameObject()->GetComponentInChildren<Engine::Animator>(true);
  if (Engine::UIProgressBar* bar = progress.get()) {
    // Removing before adding keeps a single registration however often the component is enabled.
    bar->onChange.Remove(this, &DinoEggExcavator::OnProgressBarChanged);
    bar->onChange.Add(this, &DinoEggExcavator::OnProgressBarChanged);
  }
  // Starts from the off look and sets _machineOn to false. If _eggsAvailable is still true from
  // before a disable, the next MUpdate sees the difference and switches the machine on again.
  ApplyLook(false);
  if (!listening_) {
    CoreMessageManager::AddListener(NetworkEventID::OnEggMachineStatus, this, &DinoEggExcavator::OnMachineStatus);
    listening_ = true;
  }
}

void DinoEggExcavator::MOnDisable() {
  StopListening();
  if (Engine::UIProgressBar* bar = progress.get()) bar->onChange.Remove(this, &DinoEggExcavator::OnProgressBarChanged);
  if (_instance.get() == this) _instance = nullptr;
  ManagedBehaviour::MOnDisable();
}

void DinoEggExcavator::StopListening() {
  if (!listening_) return;
  CoreMessageManager::RemoveListener(NetworkEventID::OnEggMachineStatus, this, &DinoEggExcavator::OnMachineStatus);
  listening_ = false;
}

void DinoEggExcavator::MUpdate() {
  ManagedBehaviour::MUpdate();
  // ApplyLook records the new state in _machineOn, so this runs once per change. Calling it every
  // frame would keep restarting the fade and the sound.
  if (_eggsAvailable != _machineOn) ApplyLook(_eggsAvailable);
}

// Looks the store up on first use and caches it; while none is found, each call searches again and
// returns null.
StoreManager2D* DinoEggExcavator::Store() {
  if (!_store) _store = gameObject()->GetComponentInChildren<StoreManager2D>(true);
  return _store.get();
}

void DinoEggExcavator::BtnClicked_OpenShop() {
  if (StoreManager2D* store = Store()) store->OpenStore();
}

void DinoEggExcavator::ApplyLook(bool on) {
  for (const auto& g : groupEggsAvailable_No)
    if (Engine::GameObject* go = g.get()) go->SetActive(!on);
  for (const auto& g : groupEggsAvailable_Yes)
    if (Engine::GameObject* go = g.get()) go->SetActive(on);
  for (const auto& p : _particles)
    if (Engine::ParticleSystem* ps = p.get()) ps->emission().enabled = on;
  if (Engine::Animator* animator = _animator.get()) animator->SetBool("On", on);
  if (Engine::Material* bulb = MachineMaterial(rendererMachine, lightbulbMaterialIndex)) {
    // The original texture must be read before the first off look replaces it with null. The flag
    // ensures it is read once; a later read could pick up that null and the bulb would never light
    // again.
    if (!bulbTextureTaken_) {
      _textureLightBulb = bulb->mainTexture();
      bulbTextureTaken_ = true;
    }
    bulb->SetTexture("_MainTex", on ? _textureLightBulb.get() : nullptr);
  }
  if (Engine::Material* blink = MachineMaterial(rendererMachine, blinkingLightMaterialIndex)) {
    const Engine::Color from = blink->color();
    const Engine::Color to = on ? blinkingLightColorMaterialColorDefault : Engine::Color(0, 0, 0, 1);
    // The fade outlives this call, so it captures the renderer reference and index and looks the
    // material up at every step, doing nothing once the renderer is gone.
    const Engine::Ref<Engine::Renderer> renderer(rendererMachine);
    const int index = blinkingLightMaterialIndex;
    Engine::Tween::To([from] { return Engine::TweenValue{{from.r, from.g, from.b, from.a}}; },
                      [renderer, index](const Engine::TweenValue& v) {
                        if (Engine::Material* m = MachineMaterial(renderer, index)) m->SetColor({v.v[0], v.v[1], v.v[2], v.v[3]});
                      },
                      Engine::TweenValue{{to.r, to.g, to.b, to.a}}, 4, kBlinkSeconds)
        ->SetTarget(this);
  }
  if (Engine::Material* gem = MachineMaterial(rendererMachine, sapphireMaterialIndex))
    gem->SetColor(on ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.5f, 0.5f, 0.5f, 1));
  if (Engine::UIProgressBar* bar = progress.get()) bar->SetValue(on ? 1.0f : 0.0f);
  if (CoreAudioSource* audio = audioOn.get()) {
    // Stops in both cases, so switching on starts the sound afresh and switching off silences it.
    audio->Stop();
    if (on) audio->PlayAtPosition(transform()->position());
  }
  _machineOn = on;
}

void DinoEggExcavator::OnMachineStatus(RateLimiterStatusMessage& message) {
  // Only the flag changes here; the look follows in MUpdate. An inactive report returns before
  // touching the bar, which ApplyLook empties when the machine goes off.
  if (Invariant::ToString(message.DefId) == kEggLimiterDefId) _eggsAvailable = message.Active;
  Engine::UIProgressBar* bar = progress.get();
  if (!message.Active || !bar) return;
  const int64_t now = CoreDateUtils::ToUnixTimestamp(CoreDateUtils::Now());
  // With start 1000, end 2000 and now 1250, a quarter of the window has passed and timeLeft is
  // 0.75. The division is done in double because dividing the integers would drop the fraction.
  // The report's stamps must use the same unit as ToUnixTimestamp.
  const int64_t span = message.endTimeStamp - message.startTimeStamp;
  // An empty window has no time left (rather than a division by zero).
  const float timeLeft =
      span > 0 ? 1.0f - static_cast<float>(static_cast<double>(now - message.startTimeStamp) / static_cast<double>(span)) : 0.0f;
  // This value stands when the pet def cannot be found and the method returns below.
  bar->SetValue(timeLeft);
  const auto pet = PetChartData::GetDefWithDefID(kSupplyPetDefId, false);
  if (!pet) return;
  float value = 0;
  if (const std::optional<int32_t> size = SupplySize(*pet)) {
    // A supply of zero has nothing left.
    const float supplyLeft = *size != 0 ? static_cast<float>(*size - message.amount) / static_cast<float>(*size) : 0.0f;
    // Whichever runs out first decides. A size of 200 with an amount of 120 leaves 80 / 200 = 0.4,
    // so against a timeLeft of 0.75 the bar shows 0.4.
    value = std::min(timeLeft, supplyLeft);
  }
  bar->SetValue(value);
}

void DinoEggExcavator::OnProgressBarChanged() {
  Engine::UIProgressBar* bar = progress.get();
  if (!bar) return;
  Engine::UIWidget* fill = bar->foregroundWidget.get();
  if (!fill) return;
  const float v = bar->value();
  // Both limits are exclusive: exactly 0.15 is already yellow and exactly 0.5 is already green.
  fill->color = v < 0.15f ? kRed : v < 0.5f ? kYellow : kGreen;
}

// Defers the walk until no window is open. Since the wait can last any length of time, the
// callback checks again that this object and its target exist, and fetches the avatar and its
// mover only then.
void DinoEggExcavator::NavigateToMorwick() {
  const Engine::Ref<DinoEggExcavator> self(this);
  OV::Waiters::WaitController::DoAfter([] { return KVRTWindowManager::currentOpenWindowCount() < 1; },
                                       [self] {
                                         if (!self || !self->transformNavToMorwick) return;
                                         Avatar_Local* avatar = Avatar_Local::instance();
                                         Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
                                         if (mover) mover->NavigateToPos(self->transformNavToMorwick->position());
                                       });
}
