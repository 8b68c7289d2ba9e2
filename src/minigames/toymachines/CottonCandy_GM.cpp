/*
 * Runs a round of the cotton-candy machine, from the empty stand to the emote the player earns,
 * and builds that emote again from its packed number. The scene pieces set the cone style and
 * flavours and count wound floss in `endSugar`; `LateUpdate` reads that count together with which
 * sugar objects are shown to tell how many layers are finished. `EndGame` packs the choices,
 * reached from the done button or the third layer. Delayed steps are coroutines on the game
 * object, so `RestartGame` stops them before `Init` sets the scene up again.
 * `BuildCottonCandyEmote` is static and needs no running game.
 */
#include "minigames/toymachines/CottonCandy_GM.h"

#include <span>

#include "content/BundleEnums.h"
#include "content/CoreBundleManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace MiniGames::CottonCandy {

namespace {

constexpr float kCottonBoxEnterDelay = 1;
constexpr float kCottonExitDelay = 2;
// `LateUpdate` tests for equality with this number, so a layer counts as finished only while
// `endSugar` is exactly 4.
constexpr int32_t kCottonPiecesPerLayer = 4;
constexpr Engine::Color kCottonIdleGrey{0.5f, 0.5f, 0.5f, 1};

// Turns 0-255 channels into the engine's 0-1 range with full alpha: 51 would become 0.2.
constexpr Engine::Color Rgb255(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Switches on the direct children only; the object's own active flag is left alone, so a hidden
// parent can have its children made ready before it is shown.
void CottonShowChildren(Engine::GameObject* object) {
  if (!object) return;
  Engine::Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(true);
}

// Reads the object's own flag, not whether its parents are active too; a missing object counts as
// not shown.
bool CottonShown(Engine::GameObject* object) { return object && object->activeSelf(); }

Engine::Animator* CottonAnimatorOf(Engine::GameObject* object) {
  return object ? object->GetComponent<Engine::Animator>() : nullptr;
}

bool CottonSourcePlaying(const Engine::Ref<CoreAudioSource>& source) {
  CoreAudioSource* s = source.get();
  return s && s->IsPlaying();
}

// Runs one member step after a delay. The arguments are taken by value because they must live in
// the coroutine's frame after the caller has returned, and `game` is tested after the wait because
// the object can go away in the meantime.
Engine::Routine CottonAfter(float seconds, Engine::Ref<CottonCandy_GM> game, void (CottonCandy_GM::*step)()) {
  co_yield Engine::WaitForSeconds{seconds};
  if (game) (game.get()->*step)();
}

}  // namespace

// The table has no fields: this game's data adds nothing of its own to load.
Engine::MemberTable CottonCandyData::MakeMemberTable() {
  return Engine::MemberTableBuilder<CottonCandyData>("MiniGames.CottonCandy.CottonCandyData").Build();
}

Engine::MemberTable CottonCandyAudio::MakeMemberTable() {
  using A = CottonCandyAudio;
  // The strings are the names the fields are looked up by, so renaming a C++ member must leave its
  // string alone.
  return Engine::MemberTableBuilder<A>("MiniGames.CottonCandy.CottonCandyAudio")
      .Field("stngrYummy", &A::stngrYummy)
      .Field("coneEnter", &A::coneEnter)
      .Field("coneSelect", &A::coneSelect)
      .Field("cottonGet", &A::cottonGet)
      .Field("cottonRollover", &A::cottonRollover)
      .Field("cottonSelect", &A::cottonSelect)
      .Field("spinnerCottonEnter", &A::spinnerCottonEnter)
      .Field("cottonSpun", &A::cottonSpun)
      .Field("enjoy", &A::enjoy)
      .Field("coneDown", &A::coneDown)
      .Field("coneUp", &A::coneUp)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CottonCandyAudio);

Engine::MemberTable CottonCandy_GM::MakeMemberTable() {
  using C = CottonCandy_GM;
  using Object = Engine::Ref<Engine::GameObject>;
  // The close button and quit popup fields are inherited, so `&C::closeButton` is a pointer to a
  // base-class member; the explicit template type lets it convert to a member of `C`.
  // `_doneButtonPushed` and `_finalCheck` are run-time state and have no entry.
  return Engine::MemberTableBuilder<C>("MiniGames.CottonCandy.CottonCandy_GM")
      .Base<::MiniGameBase>()
      .Field("cone", &C::cone)
      .Field("cones", &C::cones)
      .Field("coneStand", &C::coneStand)
      .Field("sugar", &C::sugar)
      .Field("sugar2", &C::sugar2)
      .Field("sugar3", &C::sugar3)
      .Field("sugarBoxes", &C::sugarBoxes)
      .Field("flossCollision", &C::flossCollision)
      .Field("mainCam", &C::mainCam)
      .Field("floss", &C::floss)
      .Field("animatedFloss", &C::animatedFloss)
      .Field("flossMaterial", &C::flossMaterial)
      .Field("sugarMaterial", &C::sugarMaterial)
      .Field("machineMat", &C::machineMat)
      .Field("machineCenterMat", &C::machineCenterMat)
      .Field("machineCenter", &C::machineCenter)
      .Field("machineCollider", &C::machineCollider)
      .Field("endSugar", &C::endSugar)
      .Field("sugarBlob", &C::sugarBlob)
      .Field("minRand", &C::minRand)
      .Field("maxRand", &C::maxRand)
      .Field("sugarFlavor1", &C::sugarFlavor1)
      .Field("sugarFlavor2", &C::sugarFlavor2)
      .Field("sugarFlavor3", &C::sugarFlavor3)
      .Field("sugarStyle", &C::sugarStyle)
      .Field("coneStyle", &C::coneStyle)
      .Field("coneCollider", &C::coneCollider)
      .Field("flossModels", &C::flossModels)
      .Field("boxColliders", &C::boxColliders)
      .Field("sugarBoxWhite", &C::sugarBoxWhite)
      .Field("sugarBoxBlack", &C::sugarBoxBlack)
      .Field("sugarBoxBlue", &C::sugarBoxBlue)
      .Field("sugarBoxGreen", &C::sugarBoxGreen)
      .Field("sugarBoxOrange", &C::sugarBoxOrange)
      .Field("sugarBoxRed", &C::sugarBoxRed)
      .Field("sugarBoxYellow", &C::sugarBoxYellow)
      .Field("sugarBoxPurple", &C::sugarBoxPurple)
      .Field("doneButton", &C::doneButton)
      .Field<Object>("closeButton", &C::closeButton)
      .Field<Object>("popup_QuitConfirmation", &C::popup_QuitConfirmation)
      .Field<int32_t>("popup_QuitConfirmationTweenIn", &C::popup_QuitConfirmationTweenIn)
      .Field<int32_t>("popup_QuitConfirmationTweenOut", &C::popup_QuitConfirmationTweenOut)
      .Field("coneText", &C::coneText)
      .Field("flavorText", &C::flavorText)
      .Field("yummyText", &C::yummyText)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CottonCandy_GM);

// The order follows the numbers of `SugarColor`, entry 3 being Blue and entry 7 Red. Emotes store
// these indices, so reordering the table would recolour emotes already packed. The floss in the
// machine takes its tints from the `sugarBox` fields instead.
const std::array<Engine::Color, 8> CottonCandy_GM::cottonCandyColors = {
    Rgb255(251, 251, 251), Rgb255(50, 50, 50),  Rgb255(132, 61, 206), Rgb255(73, 194, 244),
    Rgb255(93, 212, 95),   Rgb255(251, 225, 57), Rgb255(255, 138, 58), Rgb255(240, 83, 171)};

// --- sounds ---

void CottonCandyAudio::PlayConeEnter() { ToyMachines::PlaySound(&CottonCandyAudio::coneEnter); }
void CottonCandyAudio::PlayConeSelect() { ToyMachines::PlaySound(&CottonCandyAudio::coneSelect); }
void CottonCandyAudio::PlaySpinnerCottonEnter() { ToyMachines::PlaySound(&CottonCandyAudio::spinnerCottonEnter); }
void CottonCandyAudio::PlayCottonRollover() { ToyMachines::PlaySound(&CottonCandyAudio::cottonRollover); }
void CottonCandyAudio::PlayCottonSelect() { ToyMachines::PlaySound(&CottonCandyAudio::cottonSelect); }
void CottonCandyAudio::PlayCottonSpun() { ToyMachines::PlaySound(&CottonCandyAudio::cottonSpun); }
void CottonCandyAudio::PlayCottonGet() { ToyMachines::PlaySound(&CottonCandyAudio::cottonGet); }
void CottonCandyAudio::PlayEnjoy() { ToyMachines::PlaySound(&CottonCandyAudio::enjoy); }

// Looks at both tilt sources, so a cone tipped down while its up sound still runs stays silent.
// Without an audio object nothing is played.
void CottonCandyAudio::PlayConeDown() {
  if (CottonCandyAudio* audio = instance(); audio && !audio->ConeRotationSoundIsPlaying())
    ToyMachines::PlaySound(&CottonCandyAudio::coneDown);
}

void CottonCandyAudio::PlayConeUp() {
  if (CottonCandyAudio* audio = instance(); audio && !audio->ConeRotationSoundIsPlaying())
    ToyMachines::PlaySound(&CottonCandyAudio::coneUp);
}

void CottonCandyAudio::PlayStngrYummy() {
  CoreSceneMusic::Stop();
  ToyMachines::PlaySound(&CottonCandyAudio::stngrYummy);
}

// A source that is not set counts as silent, so one missing sound does not block the other.
bool CottonCandyAudio::ConeRotationSoundIsPlaying() const {
  return CottonSourcePlaying(coneUp) || CottonSourcePlaying(coneDown);
}

// --- choices and the emote ---

int32_t CottonCandy_GM::SugarStyleOf(int32_t first, int32_t second, int32_t third) {
  using S = SugarColor;
  struct Combination {
    S first, second, third;
    int32_t style;
  };
  // Order matters: Blue, Yellow, Red (3, 5, 7) is style 1, but Red, Yellow, Blue matches no row
  // and falls through to 6. The style numbers index the emote's cotton list, so they must stay in
  // step with it.
  static constexpr Combination kCombinations[] = {{S::White, S::Blue, S::White, 0},   {S::Blue, S::Yellow, S::Red, 1},
                                                  {S::Yellow, S::Orange, S::Orange, 2}, {S::Black, S::White, S::Black, 3},
                                                  {S::Red, S::Red, S::Red, 4},         {S::Yellow, S::Yellow, S::Yellow, 5}};
  for (const Combination& c : kCombinations)
    if (static_cast<int32_t>(c.first) == first && static_cast<int32_t>(c.second) == second &&
        static_cast<int32_t>(c.third) == third)
      return c.style;
  return 6;
}

// Fills the layers that were not finished. With flavours 3, 5, 7 and two finished layers the
// colours are 3, 5, 5, and with one they are 3, 3, 3; a flavour already chosen for an unfinished
// layer is dropped. With none finished all three are 0, White.
std::array<int32_t, 5> CottonCandy_GM::EmoteIndices(int32_t cone, int32_t style, int32_t blobs, int32_t f1, int32_t f2,
                                                    int32_t f3) {
  if (blobs == 3) return {cone, style, f1, f2, f3};
  if (blobs == 2) return {cone, style, f1, f2, f2};
  if (blobs == 1) return {cone, style, f1, f1, f1};
  return {cone, style, 0, 0, 0};
}

// Returns a pointer into this object, valid only as long as the game is. The cast is well defined
// for a number outside the enum, which matches no case and reaches the null return.
const Engine::Color* CottonCandy_GM::BoxColor(int32_t color) const {
  switch (static_cast<SugarColor>(color)) {
    case SugarColor::White: return &sugarBoxWhite;
    case SugarColor::Black: return &sugarBoxBlack;
    case SugarColor::Purple: return &sugarBoxPurple;
    case SugarColor::Blue: return &sugarBoxBlue;
    case SugarColor::Green: return &sugarBoxGreen;
    case SugarColor::Yellow: return &sugarBoxYellow;
    case SugarColor::Orange: return &sugarBoxOrange;
    case SugarColor::Red: return &sugarBoxRed;
  }
  return nullptr;
}

// --- life cycle ---

void CottonCandy_GM::UAwake() {
  MiniGames::MiniGameBase<CottonCandy_GM, CottonCandyData>::UAwake();
  SetFrameEvents(kLateUpdate);
}

// The buttons are bound here and not in `Init`, because `Init` runs again on each restart and
// would bind them again.
void CottonCandy_GM::MStart() {
  MiniGames::MiniGameBase<CottonCandy_GM, CottonCandyData>::MStart();
  ToyMachines::BindButton(closeButton.get(), nullptr, this, &CottonCandy_GM::BtnClicked_TryClose);
  ToyMachines::BindButton(doneButton.get(), nullptr, this, &CottonCandy_GM::EndGame);
  BindQuitButtons(this);
  Init();
}

void CottonCandy_GM::Init() {
  for (Engine::GameObject* o : {coneText.get(), flavorText.get(), yummyText.get(), coneStand.get(), doneButton.get(),
                                machineCollider.get()})
    ToyMachines::Show(o, false);
  // Clears a camera move still pending from the round before, so that it cannot fire in the new
  // one.
  if (Engine::Animator* cam = mainCam ? CottonAnimatorOf(mainCam->gameObject()) : nullptr)
    cam->ResetTrigger("CameraTransition");
  if (Engine::Material* m = machineMat.get()) m->SetColor(kCottonIdleGrey);
  if (Engine::Material* m = machineCenterMat.get()) m->SetColor(kCottonIdleGrey);
  // The floss children are switched on first and the parent hidden below, so the whole set is
  // there when the floss is next shown.
  CottonShowChildren(floss.get());
  SetBoxColliders(true);
  SetConeTilt(true);
  if (Engine::Collider* c = coneCollider.get()) c->SetEnabled(false);
  ToyMachines::Show(floss.get(), false);
  // With the count at 0 `LateUpdate` leaves early, so no layer is taken as finished while the
  // scene is being set up.
  endSugar = 0;
  StartCoroutine(CottonAfter(kCottonBoxEnterDelay, this, &CottonCandy_GM::BoxEnter));
  ShowCloseButton();
}

// Brings in the cone stand and its prompt, not the sugar boxes, one second after `Init`.
void CottonCandy_GM::BoxEnter() {
  ToyMachines::Show(coneStand.get(), true);
  ToyMachines::Show(coneText.get(), true);
  CottonCandyAudio::PlayConeEnter();
}

// Works on all three flavours as they stand, so it has to run after a flavour changes; `EndGame`
// uses the stored style and does not work it out again.
void CottonCandy_GM::SugarType() { sugarStyle = SugarStyleOf(sugarFlavor1, sugarFlavor2, sugarFlavor3); }

// Tests the layers in rising order so that the highest one shown decides `sugarBlob`: with `sugar`
// and `sugar2` both shown it is set to 1, then to 2. In the third layer the earlier tests may call
// `Reset` first, and `EndGame` then hides the done button and turns the box colliders off again.
void CottonCandy_GM::LateUpdate() {
  MiniGames::MiniGameBase<CottonCandy_GM, CottonCandyData>::LateUpdate();
  if (endSugar != kCottonPiecesPerLayer) return;
  if (CottonShown(sugar.get())) PrepareNextLayer(1);
  if (endSugar == kCottonPiecesPerLayer && CottonShown(sugar2.get())) PrepareNextLayer(2);
  if (endSugar == kCottonPiecesPerLayer && CottonShown(sugar3.get())) {
    // Must be set before `EndGame`, which reads it to decide how many layer colours go into the
    // emote.
    sugarBlob = 3;
    if (!_finalCheck) {
      // `endSugar` stays at 4 after the last layer, so without this flag each later frame would
      // end the game again and start another exit timer.
      _finalCheck = true;
      EndGame();
    }
  }
}

void CottonCandy_GM::PrepareNextLayer(int32_t finished) {
  sugarBlob = finished;
  // Once `EndGame` has run, the layer count may still be updated, but the done button and box
  // colliders must not come back during the exit delay.
  if (_doneButtonPushed != 1) Reset();
}

// Leaves `endSugar` and the sugar objects as they are, so the finished layer stays in view and
// `LateUpdate` keeps calling this until the count changes. The floss models are switched on again
// for the next layer to wind.
void CottonCandy_GM::Reset() {
  ToyMachines::Show(flossCollision.get(), false);
  ToyMachines::Show(floss.get(), false);
  ToyMachines::Show(doneButton.get(), true);
  ToyMachines::Show(machineCollider.get(), false);
  if (Engine::Collider* c = coneCollider.get()) c->SetEnabled(false);
  SetConeTilt(true);
  SetBoxColliders(true);
  for (const auto& model : flossModels) ToyMachines::Show(model.get(), true);
}

void CottonCandy_GM::EndGame() {
  // Set first, since it is what keeps `LateUpdate` from undoing the steps below through `Reset`.
  _doneButtonPushed = 1;
  HideCloseButton();
  SetBoxColliders(false);
  ToyMachines::Show(machineCollider.get(), false);
  SetConeTilt(true);
  const std::array<int32_t, 5> indices =
      EmoteIndices(coneStyle, sugarStyle, sugarBlob, sugarFlavor1, sugarFlavor2, sugarFlavor3);
  // With six bits per index, lowest first, cone 2, style 1 and colours 3, 5, 7 give 2 + 1*64 +
  // 3*4096 + 5*262144 + 7*16777216 = 118763586. Five indices take 30 bits and fit an `int32_t`.
  const int32_t packed = SharedUtils::GetIntFromPersistentEmoteIndices(std::span<const int32_t>(indices));
  SetPersistentEmote(kEmoteDefId, std::to_string(packed));
  DBG_LOG("#CottonCandy# the cotton candy is done: emote " + std::string(kEmoteDefId) + " data " +
          std::to_string(packed));
  ToyMachines::Show(yummyText.get(), true);
  ToyMachines::Show(doneButton.get(), false);
  CottonCandyAudio::PlayEnjoy();
  CottonCandyAudio::PlayStngrYummy();
  StartCoroutine(CottonAfter(kCottonExitDelay, this, &CottonCandy_GM::ExitGame));
}

// The leading `::` names the global base class, not the `MiniGames::MiniGameBase` template of the
// same name.
void CottonCandy_GM::StartGame() { ::MiniGameBase::StartGame(); }

void CottonCandy_GM::ExitGame() { ::MiniGameBase::ExitGame(); }

void CottonCandy_GM::RestartGame() {
  // Has to come before `Init`, which starts the timer for the cone stand; stopping afterwards
  // would cancel it. It also drops an exit still waiting from `EndGame`.
  StopAllCoroutines();
  Init();
  if (Engine::Animator* cam = mainCam ? CottonAnimatorOf(mainCam->gameObject()) : nullptr) cam->SetTrigger("Reset");
  if (Engine::Animator* stand = CottonAnimatorOf(coneStand.get())) stand->SetTrigger("Reset");
  for (const auto& box : sugarBoxes) ToyMachines::Show(box.get(), false);
  for (const auto& model : cones) ToyMachines::Show(model.get(), false);
  // The shown sugar objects tell `LateUpdate` how far the round is, so they are hidden along with
  // clearing the choices.
  for (Engine::GameObject* o : {sugar.get(), sugar2.get(), sugar3.get()}) ToyMachines::Show(o, false);
  sugarBlob = sugarFlavor1 = sugarFlavor2 = sugarFlavor3 = sugarStyle = coneStyle = 0;
  // A tapped cone hides itself, so the stand's children are switched on again; the stand itself
  // stays hidden until `BoxEnter`.
  CottonShowChildren(coneStand.get());
  StartGame();
}

void CottonCandy_GM::SetConeTilt(bool up) {
  if (Engine::Animator* a = CottonAnimatorOf(cone.get())) {
    // The opposite trigger is cleared first; left pending, it could turn the cone back after this
    // move.
    a->ResetTrigger(up ? "Rotate_Down" : "Rotate_Up");
    a->SetTrigger(up ? "Rotate_Up" : "Rotate_Down");
  }
}

void CottonCandy_GM::SetBoxColliders(bool on) {
  for (const auto& c : boxColliders)
    if (Engine::Collider* collider = c.get()) collider->SetEnabled(on);
}

// --- the emote over an avatar ---

Engine::Routine CottonCandy_GM::BuildCottonCandyEmote(std::string emoteDefId, std::string emoteData,
                                                      Engine::Ref<Engine::GameObject> parent) {
  // Position i in `indices` picks from list i, so the order must match `EmoteIndices`: data
  // 118763586 unpacks to 2, 1, 3, 5, 7.
  const std::vector<std::vector<std::string>> lists = SharedUtils::GetPersistentEmoteBundleIDsWithEmoteDefID(emoteDefId);
  const std::array<int32_t, 5> indices = SharedUtils::GetPersistentEmoteIndicesFromInt(emoteData);
  int32_t parsed = 0;
  // This parse serves only the warning; the indices above are used either way. Empty data gives no
  // warning.
  if (!emoteData.empty() && !Invariant::TryParseInt32(emoteData, parsed))
    Dbg::LogWarning("Cotton candy emote data '" + emoteData + "' is no number: the first pieces are shown");
  Engine::Ref<Engine::GameObject> cotton;
  for (size_t i = 0; i < lists.size() && i < indices.size(); ++i) {
    const std::vector<std::string>& list = lists[i];
    // A negative index becomes a huge unsigned value here, so the one upper bound test below
    // rejects it too.
    const auto at = static_cast<size_t>(indices[i]);
    if (list.empty() || at >= list.size()) continue;
    const std::shared_ptr<BundleIDDef> def = BundleIDChartData::GetDefWithDefID(list[at], false);
    CoreBundleManager* bundles = CoreBundleManager::coreInstance();
    // A missing def or bundle manager skips this piece only; the others are still tried.
    if (!def || !bundles) continue;
    Engine::Ref<Engine::GameObject> piece;
    // The callback writes to `piece` by reference, which holds because this routine's frame stays
    // alive while it waits on the load.
    Engine::Routine load = bundles->LoadBundledAsset<Engine::GameObject>(
        def->path, [&piece](Engine::GameObject* g) { piece = g; }, BundleLoadType::InstantiateAsset, BundleQueue::UI,
        AssetQualityLevel::Low);
    co_yield std::move(load);
    if (!piece) continue;
    // The avatar can disappear during the load. The new piece has no parent yet, so it is
    // destroyed here instead of being left loose in the scene, and the remaining pieces are not
    // loaded.
    if (!parent) {
      Engine::Object::Destroy(piece.get());
      co_return;
    }
    piece->transform()->SetParent(parent->transform(), false);
    if (i == 1) cotton = piece;
  }
  Engine::GameObject* cottonPiece = cotton.get();
  Engine::Renderer* renderer = cottonPiece ? cottonPiece->GetComponentInChildren<Engine::Renderer>(true) : nullptr;
  Engine::Material* material = renderer ? renderer->material() : nullptr;
  // Without a cotton piece, or a renderer and material on it, there is nothing to tint; the pieces
  // already attached stay.
  if (!material) co_return;
  static constexpr const char* kChannels[] = {"_RedColor", "_GreenColor", "_BlueColor"};
  // Index 2 goes to red, 3 to green and 4 to blue: colours 3, 5, 7 put Blue on `_RedColor`, Yellow
  // on `_GreenColor` and Red on `_BlueColor`. Six bits can hold up to 63, hence the range test.
  for (size_t k = 0; k < 3; ++k) {
    const auto color = static_cast<size_t>(indices[2 + k]);
    if (color < cottonCandyColors.size()) material->SetColor(kChannels[k], cottonCandyColors[color]);
  }
}

}  // namespace MiniGames::CottonCandy
