// Pets free to come along, pet level and energy labels, pet-type icons and adoption tokens, the
// den's eco-power bar and the windows that explain eco generators, expeditions and relic clues.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/FactsChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ImageDef.h"
#include "data/defs/LevelDef.h"
#include "data/features/BookDefs.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "engine/WidgetKitTweens.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/CoreWindowManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/pets/UI_PetTierBadge.h"
#include "ui/pets/UI_Window_Expeditions.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

// Turns pet, den and expedition state into what the interface shows, mostly by writing straight
// into widgets the caller passes in. Much of the outside world is reached through the function
// hooks in the shared PetEnv record, which are tested before they are called, so a hook that was
// not set drops that step. The eco bar runs as one pipeline: a reading is taken, its ratio picks a
// colour and a fill, and both slider forms hand the same routine their own value tween. The info
// windows pass ItemHighlight a callback that opens a store or closes the windows and teleports.
constexpr int32_t kFirstTierLevel = 21;
constexpr float kEcoTweenSeconds = 0.5f;
constexpr const char* kExpeditionLevel = "1438";
constexpr const char* kRelicClueLevel = "1449";

std::string Text(const char* id) { return LocalizationChartData::GetString(id); }

// Yields an empty string when the chart has no such level, so the messages built from it still
// appear, with a blank where the name would be.
std::string LevelName(const char* levelDefID) {
  const auto level = LevelChartData::GetDefWithDefID(levelDefID, true);
  return level ? LocalizationChartData::GetString(level->localizedNameID) : std::string();
}

// Being in the level already makes this a no-op, so callers can close their windows first and call
// it without a check of their own.
void TeleportUnlessThere(const char* levelDefID, bool fromWorldMap) {
  if (RoomManager::currentLevelID == levelDefID) return;
  RoomManager::TeleportToLevel(levelDefID, fromWorldMap);
}

bool PetCareWindowOpen() {
  // The instance pointer alone does not prove the window is showing, so its open flag is tested
  // too.
  if (const UI_Window_Expeditions* expeditions = UI_Window_Expeditions::instance(); expeditions && expeditions->isOpen)
    return true;
  return KVRTWindowManager::GetWindow("UI_Window_AutoPetNurturer") || KVRTWindowManager::GetWindow("UI_Window_PetStation");
}

// The den's consumed power and eco score; none while no den is loaded.
struct EcoReading {
  int32_t consumed = 0;
  int32_t score = 0;
  float ratio = 0;
};

std::optional<EcoReading> ReadEcoPower() {
  const SharedUtils::PetEnvironment& env = SharedUtils::PetEnv();
  // Both hooks are needed for a ratio; with one of them unset there is no reading, and the bar and
  // label keep what they last showed.
  if (!env.ecoConsumedPower || !env.ecoScore) return std::nullopt;
  EcoReading r;
  r.consumed = env.ecoConsumedPower();
  r.score = env.ecoScore();
  // Single precision, as the bar always did; a positive consumption of a zero score is unbounded
  // (red, bar full).
  if (r.consumed != 0 || r.score != 0) r.ratio = static_cast<float>(r.consumed) / static_cast<float>(r.score);
  return r;
}

void ShowEcoLabel(Engine::UILabel* label, const EcoReading& r, Engine::Color bar) {
  if (!label) return;
  label->text = SharedUtils::FormatNumber(r.consumed) + "/" + SharedUtils::FormatNumber(r.score);
  label->color = Engine::Color(bar.r - 0.2f, bar.g - 0.2f, bar.b - 0.2f, 1.0f);
}

// Limits the fill to 0 through 1: a ratio of 1.5 and the infinity from a zero score both give 1,
// and a negative ratio gives 0.
float BarFill(float ratio) { return std::isnan(ratio) ? 0.0f : std::fmin(std::fmax(ratio, 0.0f), 1.0f); }

bool SameColor(Engine::Color a, Engine::Color b) {
  // Compares the squared distance, so the limit of 1e-10 means colours less than 0.00001 apart
  // count as equal. An exact comparison could miss a colour that a tween left a rounding step
  // away.
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Every widget under the root, inactive ones included, towards the colour.
void TweenWidgetColors(const Engine::GameObject& root, Engine::Color target, float duration) {
  for (Engine::UIWidget* widget : root.GetComponentsInChildren<Engine::UIWidget>(true)) {
    if (Engine::TweenPtr tween = Engine::WidgetKitTweens::Color(widget, target, duration))
      tween->SetEase(Engine::Ease::InOutCubic);
  }
}

// Both bar forms: the label, the value tween and, when the colour changes, the colour of every
// widget under the colour widget. Nothing while no den is loaded.
void ShowEcoBar(Engine::UILabel* label, bool animate, Engine::UIWidget* colorWidget,
                const std::function<Engine::TweenPtr(float end, float seconds)>& tweenValue) {
  const std::optional<EcoReading> reading = ReadEcoPower();
  if (!reading) return;
  // Without animation the same tweens run with a duration of 0, so both cases share one path.
  const float duration = animate ? kEcoTweenSeconds : 0.0f;
  const Engine::Color color = SharedUtils::GetSliderColorForEcoConsumption(reading->ratio);
  ShowEcoLabel(label, *reading, color);
  if (Engine::TweenPtr tween = tweenValue(BarFill(reading->ratio), duration)) tween->SetEase(Engine::Ease::InOutCubic);
  // The colour widget stands for its whole subtree: if it already has the target colour, the
  // widgets below are not visited. A bar still changing colour does not match yet and gets new
  // tweens towards the latest target. A slider without a foreground widget stops here with its
  // label and value already updated.
  if (!colorWidget || SameColor(colorWidget->color, color)) return;
  TweenWidgetColors(*colorWidget->gameObject(), color, duration);
}

}  // namespace

// The single record of hooks, created on the first call and handed out by mutable reference, so a
// hook set through it is seen by later callers. Its functions can be empty; test one before
// calling it.
SharedUtils::PetEnvironment& SharedUtils::PetEnv() {
  static PetEnvironment env;
  return env;
}

// Null entries in the pet list and pets on an expedition are left out, and without a user the
// count is 0. CheckAndShowNoPetWarning reads that 0 as no pet being free.
int32_t SharedUtils::GetAvailablePetCount() {
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  if (!me) return 0;
  int32_t count = 0;
  for (const auto& pet : me->Pets())
    if (pet && !pet->isOnExpedition()) ++count;
  return count;
}

void SharedUtils::CheckAndShowNoPetWarning() {
  if (GetAvailablePetCount() > 0) return;
  const PetEnvironment& env = PetEnv();
  // The expedition popup needs both hooks and at least one pet away, and is shown for the first
  // pet in that list. In the remaining cases the general popup below is queued instead.
  if (env.petsOnExpeditions && env.showPetOnExpeditionPopup) {
    const std::vector<std::shared_ptr<PetInfo>> away = env.petsOnExpeditions();
    if (!away.empty()) {
      env.showPetOnExpeditionPopup(away.front());
      return;
    }
  }
  KVRTWindowManager::QueuePopupOK(Text("43898"), Text("2571"));
}

void SharedUtils::SetPetLevelUI(const std::shared_ptr<PetInfo>& pet, Engine::GameObject* levelObject) {
  if (!pet) {
    SetActiveUI(levelObject, false);
    return;
  }
  if (!levelObject) return;
  // A pet at level 0 hides the object, yet the code below still fills in the label.
  SetActiveUI(levelObject, pet->level() > 0);
  Engine::UILabel* label = levelObject->GetComponentInChildren<Engine::UILabel>(true);
  if (!label) {
    SetActiveUI(levelObject, false);
    return;
  }
  Engine::GameObject* labelObject = label->gameObject();
  // Levels 1 to 20 show as a number and 21 upwards as a tier badge. The same object may be reused
  // for another pet, so this branch also undoes the other one: it turns the label back on and the
  // badge texture off.
  if (pet->level() < kFirstTierLevel) {
    label->SetEnabled(true);
    if (auto* badgeTexture = labelObject->GetComponent<Engine::UITexture>()) badgeTexture->SetEnabled(false);
    label->text = Invariant::ToString(pet->level());
    return;
  }
  label->keepAspectRatio = Engine::AspectRatioSource::Free;
  // The label component is switched off but its object stays active, because the badge texture
  // sits on that same object.
  label->SetEnabled(false);
  auto* texture = labelObject->GetComponent<Engine::UITexture>();
  if (!texture) texture = labelObject->AddComponent<Engine::UITexture>();
  texture->SetEnabled(true);
  // The badge takes its height and depth from the label it replaces and is twice as wide as high:
  // a label 30 high gives a texture of 60 by 30.
  texture->height = label->height;
  texture->width = 2 * texture->height;
  texture->depth = label->depth;
  // One badge per label: a label shown again keeps its badge instead of stacking another.
  auto* badge = labelObject->GetComponent<UI_PetTierBadge>();
  if (!badge) badge = labelObject->AddComponent<UI_PetTierBadge>();
  badge->texture = texture;
  badge->smallForm = true;
  badge->pixelPerfect = false;
  // Setup comes last, after the texture and the display flags have been assigned to the badge.
  badge->Setup(pet, false);
}

void SharedUtils::SetPetEnergyUI(const PetInfo* pet, Engine::GameObject* energyObject, bool force) {
  // The force flag replaces the open-window condition and nothing else; a missing pet, a pet at
  // level 0 or one on an expedition still hides the energy. The null test has to stay first, since
  // the later terms read the pet.
  const bool shown = pet && pet->level() > 0 && !pet->isOnExpedition() && (force || PetCareWindowOpen());
  if (!shown || !energyObject) {
    SetActiveUI(energyObject, false);
    return;
  }
  Engine::UILabel* label = energyObject->GetComponentInChildren<Engine::UILabel>(true);
  if (!label) {
    Dbg::LogError("cannot find label on Pet Level UI Object");
    SetActiveUI(energyObject, false);
    return;
  }
  SetActiveUI(energyObject, true);
  // Rounds down, so 79.9 shows as 79 and a value is not displayed before the pet has reached it.
  label->text = Invariant::ToString(static_cast<int32_t>(std::floor(pet->GetStatAsFloat(PetStat::Energy))));
}

bool SharedUtils::CanNurture() {
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  return me && me->isMember();
}

// With several pet types the first ID alone decides the icon. The result is null for an empty list
// or an ID the pet chart does not know, unless allPets is set, which skips the list entirely.
std::shared_ptr<ImageDef> SharedUtils::GetPetTypeIconDef(const std::vector<std::string>& petDefIDs, bool allPets) {
  if (allPets) return ImageChartData::GetDefWithDefID("29565", true);
  if (petDefIDs.empty()) return nullptr;
  const auto pet = PetChartData::GetDefWithDefID(petDefIDs.front(), true);
  return pet ? ImageChartData::GetDefWithDefID(pet->iconDefID, true) : nullptr;
}

void SharedUtils::SetPetTypeIcon(const std::vector<std::string>& petDefIDs, bool allPets, Engine::UITexture* widget) {
  const bool singleType = !allPets && petDefIDs.size() == 1;
  SetIconUsingImageDef(GetPetTypeIconDef(petDefIDs, allPets), widget, EImageQuality::DeviceHigh, nullptr, singleType,
                       true);
}

std::vector<std::shared_ptr<PurchasableDef>> SharedUtils::GetPetAdoptionTokenList() {
  std::vector<std::shared_ptr<PurchasableDef>> tokens;
  const auto ids = ListChartData::GetListWithDefID("70162");
  if (!ids) return tokens;
  for (const std::string& id : *ids)
    if (auto def = GetPurchasableDefFromDefID(id)) tokens.push_back(std::move(def));
  return tokens;
}

Engine::Color SharedUtils::GetSliderColorForEcoConsumption(float ratio) {
  // The comparison is made in double on purpose of the boundary: 13 of 20 gives the float 0.65,
  // which lies just below the double 0.65 and is therefore green. Compared with a float constant
  // it would turn yellow.
  if (static_cast<double>(ratio) < 0.65) return Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
  if (ratio < 1.0f) return Engine::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
  // Reached from a ratio of exactly 1 upwards, so a den using its full score is already red, as is
  // the infinite ratio of a zero score.
  return Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
}

void SharedUtils::SetEcoPowerRemainingSlider(Engine::UITexture* fill, Engine::UILabel* label, bool animate) {
  if (!fill) return;
  ShowEcoBar(label, animate, fill, [fill](float end, float seconds) {
    return Engine::WidgetKitTweens::FillAmount(fill, end, seconds);
  });
}

void SharedUtils::SetEcoPowerRemainingSlider(Engine::UISlider* slider, Engine::UILabel* label, bool animate) {
  if (!slider) return;
  // The foreground widget lends the bar its colour, while the value tween acts on the slider
  // itself.
  ShowEcoBar(label, animate, slider->foregroundWidget.get(), [slider](float end, float seconds) {
    return Engine::WidgetKitTweens::Value(slider, end, seconds);
  });
}

void SharedUtils::ShowEcoGeneratorInfo(Engine::Behaviour* caller) {
  const std::string item = Random(std::vector<std::string>{"62240", "62237"});
  // The window can outlive the caller, so the callback holds a Ref and tests it before use. The
  // store hook is likewise looked up when the callback runs, not when the window opens.
  Engine::Ref<Engine::GameObject> owner = caller ? caller->gameObject() : nullptr;
  UI_Window_ItemHighlight::OpenWindow(
      item, Text("62388"),
      [owner] {
        const auto& open = PetEnv().openStore2D;
        if (open && owner) open(owner.get(), "62418");
      },
      "", Text("62257"), Text("62766"));
}

void SharedUtils::ShowLearnAboutExpeditions() {
  UI_Window_ItemHighlight::OpenWindow(
      "", Text("58857"),
      [] {
        // The windows are closed even when the player is already in the expedition level and no
        // teleport follows.
        KVRTWindowManager::CloseAll(true, nullptr);
        TeleportUnlessThere(kExpeditionLevel, true);
      },
      "58853", LocalizationChartData::Format("58854", {LevelName(kExpeditionLevel)}), Text("58592"));
}

// Takes the text ID of the relic's name, not the name itself. The result has two lines: the first
// names the relic, the second the level where clues are found.
std::string SharedUtils::GetExpeditionHowToFindCluesMessage(const std::string& relicNameTextID) {
  return LocalizationChartData::Format("64242", {LocalizationChartData::GetString(relicNameTextID)}) + "\n" +
         LocalizationChartData::Format("64246", {LevelName(kRelicClueLevel)});
}

void SharedUtils::ShowExpeditionClueInfoWindow(const std::string& relicFactID) {
  const std::shared_ptr<FactsDef> relic = FactsChartData::GetDefWithDefID(relicFactID, true);
  if (!relic) return;
  // The image list may be empty, and front() on an empty list is undefined, so an empty ID is
  // passed in that case.
  const std::string image = relic->imageBundleIDs.empty() ? std::string() : relic->imageBundleIDs.front();
  UI_Window_ItemHighlight::OpenWindow(
      "", GetExpeditionHowToFindCluesMessage(relic->localizedNameID),
      [] {
        CoreWindowManager::CloseAllWindows(nullptr, false, false, false);
        TeleportUnlessThere(kRelicClueLevel, false);
      },
      image, LocalizationChartData::Format("58854", {LevelName(kRelicClueLevel)}), relic->GetLocalizedName());
}

// Exactly one relic fact is tied to a global variable; other IDs give an empty string, which
// callers have to treat as no variable.
std::string SharedUtils::GetGlobalVarIDByFact(const std::string& relicFactID) {
  return relicFactID == "45318" ? "64216" : "";
}

// The relic ID is ignored: one value from the global chart applies to whichever relic is asked
// about.
int32_t SharedUtils::GetRequiredRelicClueCount(const std::string& /*relicFactID*/) {
  return GlobalChartData::GetIntWithDefID("64215", 0);
}
