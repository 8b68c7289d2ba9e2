/*
 * Runs the world map window: it loads the window from its bundle, spawns a button under each
 * marker whose level is available, and flies a camera rig between an overview point and the lands.
 * OpenMap leads to Setup, which fills the shared button lists; OnClose and OnCloseComplete later
 * give the world view back in two steps. GoTo and GoToAll write the destination `_desiredLoc` and
 * the flag `backButtonIn`, which decide what MUpdate shows, and the back button acts on the
 * destination. The invasion overlay swaps two lists of objects over the same map.
 */
#include "ui/journey/UI_Window_Map3D.h"

#include <array>
#include <memory>
#include <utility>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "dens/DenManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "net/analytics/AnalyticsManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "ui/social/UI_ChatHistory.h"
#include "ui/journey/UI_Btn_Map3D.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "world/PlayerCamera.h"
#include "world/WaterfallHelper.h"
#include "world/camera/CameraStyles.h"

namespace {

constexpr const char* kMapEventCalendar = "26359";
constexpr const char* kMapOpenedAnalytics = "17476";
constexpr const char* kMapEpicDensWindow = "UI_Popup_EpicDens";
// Setup leaves the camera on the Start point for 0.1, then the tween takes 0.5, so the overview is
// reached about 0.6 after set-up.
constexpr float kMapGoToAllDelay = 0.1f;
constexpr float kMapTweenSeconds = 0.5f;

// The HUD's chat history panel: the one below the HUD's object, when it has one.
UI_ChatHistory* HudChatHistory() {
  UI_HUD* hud = UI_HUD::instance();
  return hud && hud->gameObject() ? hud->gameObject()->GetComponentInChildren<UI_ChatHistory>(true) : nullptr;
}

// A reference that was not set is skipped, so callers can pass optional parts without testing them
// first.
void ShowMapPart(const Engine::Ref<Engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}

// Switches the button's whole object rather than the button component, so its visuals go with it.
void ShowMapButton(const Engine::Ref<Engine::UIButton>& button, bool on) {
  if (button && button->gameObject()) button->gameObject()->SetActive(on);
}

// Makes `child` a child of `parent` at its origin, unrotated, at scale one.
void PlaceUnderMapPoint(Engine::GameObject* child, Engine::Transform* parent) {
  child->transform()->SetParent(parent, false);
  child->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
  child->transform()->SetLocalRotation(Engine::Quaternion::identity());
  child->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
}

// Moves the marker's collider onto its new button: a convex copy of the marker's mesh for a
// land, a capsule of the marker's shape for any other marker. The marker's collider of that kind
// goes.
Engine::Collider* MoveMapCollider(UI_Btn_Map3D_Location& marker, Engine::GameObject& button) {
  Engine::GameObject* markerObject = marker.gameObject();
  if (marker.type == UI_Window_Map3D::EButtonType::LAND) {
    auto* added = button.AddComponent<Engine::MeshCollider>();
    if (auto* own = markerObject->GetComponent<Engine::MeshCollider>()) {
      // The mesh is read before the marker's own collider is destroyed. A marker without one still
      // gets a new collider, but with no mesh assigned here.
      added->SetSharedMesh(own->sharedMesh());
      added->SetConvex(true);
      Engine::Object::Destroy(own);
    }
    return added;
  }
  auto* added = button.AddComponent<Engine::CapsuleCollider>();
  if (auto* own = markerObject->GetComponent<Engine::CapsuleCollider>()) {
    // The numbers can be copied unchanged because SpawnButtons has already placed the button at
    // the marker's origin, unrotated and at scale one, so both share one local frame.
    added->SetCenter(own->center());
    added->SetRadius(own->radius());
    added->SetHeight(own->height());
    added->SetDirection(own->direction());
    Engine::Object::Destroy(own);
  }
  return added;
}

}  // namespace

std::string_view UI_Window_Map3D::NameOf(ELands land) {
  static constexpr std::array<std::string_view, 11> kNames = {
      "NONE",   "VELMORA", "FROSTEL",      "VEREZOVURUVA", "LINDOVAFOREST", "BRINDLEWOLD",
      "VARDUN", "TARKUNA", "VADIVARIRUZE", "ALPHAISLAND",  "DINOLAND"};
  // The enum's value is the index, so the table must keep the enum's order. The bound check makes
  // a value past the end, such as 11, give an empty view instead of reading outside the array.
  const auto i = static_cast<size_t>(land);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

std::string_view UI_Window_Map3D::NameOf(EButtonType type) {
  static constexpr std::array<std::string_view, 10> kNames = {
      "NONE", "LAND", "CLOTHINGSTORE", "DENITEMSTORE", "PET", "VIDEOS", "GAMES", "DENSTORE", "EBOOK", "STORE_GENERIC"};
  const auto i = static_cast<size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

std::string_view UI_Window_Map3D::NameOf(EBuildings building) {
  static constexpr std::pair<EBuildings, std::string_view> kNames[] = {
      {EBuildings::NONE, "NONE"},
      {EBuildings::VELMORA_SKARNMART, "VELMORA_SKARNMART"},
      {EBuildings::VELMORA_STORE, "VELMORA_STORE"},
      {EBuildings::VELMORA_CLUBQUORREL, "VELMORA_CLUBQUORREL"},
      {EBuildings::VELMORA_PILLOWHUT, "VELMORA_PILLOWHUT"},
      {EBuildings::VELMORA_SAPPHIRESTORE, "VELMORA_SAPPHIRESTORE"},
      {EBuildings::VELMORA_ALPHAHQ, "VELMORA_ALPHAHQ"},
      {EBuildings::LINDOVAFOREST_THEATER, "LINDOVAFOREST_THEATER"},
      {EBuildings::VARDUN_HESKETHSLAB, "VARDUN_HESKETHSLAB"},
      {EBuildings::VARDUN_HESKETHSTHEATER, "VARDUN_HESKETHSTHEATER"},
      {EBuildings::VARDUN_TEMPLE, "VARDUN_TEMPLE"},
      {EBuildings::VARDUN_CHAMBEROFKNOWLEDGE, "VARDUN_CHAMBEROFKNOWLEDGE"},
      {EBuildings::VADIVARIRUZE_FRUITSHACK, "VADIVARIRUZE_FRUITSHACK"},
      {EBuildings::VADIVARIRUZE_AQUARIUM, "VADIVARIRUZE_AQUARIUM"},
      {EBuildings::VEREZOVURUVA_ARTSTUDIO, "VEREZOVURUVA_ARTSTUDIO"},
      {EBuildings::VEREZOVURUVA_DENSTORE, "VEREZOVURUVA_DENSTORE"},
      {EBuildings::FROSTEL_COCOAHUT, "FROSTEL_COCOAHUT"},
      {EBuildings::BRINDLEWOLD_MUSEUM, "BRINDLEWOLD_MUSEUM"},
      {EBuildings::BRINDLEWOLD_ZAVADADIZI, "BRINDLEWOLD_ZAVADADIZI"},
      {EBuildings::VEREZOVURUVA_ZUREZAZUVUV, "VEREZOVURUVA_ZUREZAZUVUV"},
      {EBuildings::DINOLAND_DINOSHOP, "DINOLAND_DINOSHOP"},
      {EBuildings::DINOLAND_EGGSHOP, "DINOLAND_EGGSHOP"}};
  // The buildings are searched as pairs, so their values need not be consecutive and the order of
  // the table does not matter. A value without an entry gives an empty view.
  for (const auto& [value, name] : kNames)
    if (value == building) return name;
  return {};
}

bool UI_Window_Map3D::CustomDateInfo::IsAvailable() {
  // The test is whether an answer is stored, not whether it is true, so a "no" is kept as well.
  // The calendar is asked once per object, and a date that starts later is not noticed by the same
  // object.
  if (!_isAvailable) _isAvailable = SharedUtils::CalendarDateIsAvailable(calendarDefID);
  return *_isAvailable;
}

Engine::Transform* UI_Window_Map3D::MapLocations::Of(ELands land) const {
  switch (land) {
    case ELands::VELMORA: return Velmora.get();
    case ELands::FROSTEL: return Frostel.get();
    case ELands::VEREZOVURUVA: return VerezOvuruva.get();
    case ELands::LINDOVAFOREST: return LindovaForest.get();
    case ELands::BRINDLEWOLD: return Brindlewold.get();
    case ELands::VARDUN: return Vardun.get();
    case ELands::TARKUNA: return Tarkuna.get();
    // This land's point is held in the member named Pellidune; LandButtons::Slot pairs them the
    // same way, and the two switches must agree.
    case ELands::VADIVARIRUZE: return Pellidune.get();
    case ELands::ALPHAISLAND: return AlphaIsland.get();
    case ELands::DINOLAND: return DinoLand.get();
    default: return nullptr;
  }
}

// Gives the address of the member instead of its value, so that SpawnButtons can store a button in
// it as well as read it. NONE and unknown values have no slot and give null.
Engine::Ref<UI_Btn_Map3D>* UI_Window_Map3D::LandButtons::Slot(ELands land) {
  switch (land) {
    case ELands::VELMORA: return &Velmora;
    case ELands::FROSTEL: return &Frostel;
    case ELands::VEREZOVURUVA: return &VerezOvuruva;
    case ELands::LINDOVAFOREST: return &LindovaForest;
    case ELands::BRINDLEWOLD: return &Brindlewold;
    case ELands::VARDUN: return &Vardun;
    case ELands::TARKUNA: return &Tarkuna;
    case ELands::VADIVARIRUZE: return &Pellidune;
    case ELands::ALPHAISLAND: return &AlphaIsland;
    case ELands::DINOLAND: return &DinoLand;
    default: return nullptr;
  }
}

Engine::MemberTable UI_Window_Map3D::CustomDateInfo::MakeMemberTable() {
  using P = UI_Window_Map3D::CustomDateInfo;
  // Each string is the key of the member beside it, so renaming the C++ member must leave the
  // string as it is.
  return Engine::MemberTableBuilder<P>("UI_Window_Map3D.CustomDateInfo")
      .Field("calendarDefID", &P::calendarDefID)
      .Field("labelStrokeColor", &P::labelStrokeColor)
      .Build();
}

Engine::MemberTable UI_Window_Map3D::MapLocations::MakeMemberTable() {
  using P = UI_Window_Map3D::MapLocations;
  return Engine::MemberTableBuilder<P>("UI_Window_Map3D.MapLocations")
      .Field("Velmora", &P::Velmora)
      .Field("Frostel", &P::Frostel)
      .Field("VerezOvuruva", &P::VerezOvuruva)
      .Field("LindovaForest", &P::LindovaForest)
      .Field("Pellidune", &P::Pellidune)
      .Field("Brindlewold", &P::Brindlewold)
      .Field("Vardun", &P::Vardun)
      .Field("Tarkuna", &P::Tarkuna)
      .Field("All", &P::All)
      .Field("Start", &P::Start)
      .Field("AlphaIsland", &P::AlphaIsland)
      .Field("DinoLand", &P::DinoLand)
      .Build();
}

Engine::MemberTable UI_Window_Map3D::Buildings::MakeMemberTable() {
  using P = UI_Window_Map3D::Buildings;
  return Engine::MemberTableBuilder<P>("UI_Window_Map3D.Buildings")
      .Field("storesOn", &P::storesOn)
      .Field("videosOn", &P::videosOn)
      .Field("groupStoresOff", &P::groupStoresOff)
      .Field("groupVideosOff", &P::groupVideosOff)
      .Field("textureDenStore", &P::textureDenStore)
      .Field("textureDenItemStore", &P::textureDenItemStore)
      .Field("textureClothingStore", &P::textureClothingStore)
      .Field("textureVideo", &P::textureVideo)
      .Field("textureGames", &P::textureGames)
      .Field("textureEbook", &P::textureEbook)
      .Field("texturePet", &P::texturePet)
      .Field("textureStore", &P::textureStore)
      .Field("mapButtonTemplate", &P::mapButtonTemplate)
      .Build();
}

Engine::MemberTable UI_Window_Map3D::MapVisuals::MakeMemberTable() {
  using P = UI_Window_Map3D::MapVisuals;
  return Engine::MemberTableBuilder<P>("UI_Window_Map3D.MapVisuals")
      .Field("phantomObject", &P::phantomObject)
      .Field("gameItem", &P::gameItem)
      .Field("vortex1", &P::vortex1)
      .Field("vortex2", &P::vortex2)
      .Build();
}

Engine::MemberTable UI_Window_Map3D::MakeMemberTable() {
  using P = UI_Window_Map3D;
  // Only configured members are listed. Running state such as the den countdown `_canGoToDenTimer`
  // stays out, while the duration it starts from, `_canGoToDenTime`, is in.
  return Engine::MemberTableBuilder<P>("UI_Window_Map3D")
      .Base<KVRTWindow>()
      .Field("customDateInfo", &P::customDateInfo)
      .Field("tweenCam", &P::tweenCam)
      .Field("locations", &P::locations)
      .Field("buttonTweenToAll", &P::buttonTweenToAll)
      .Field("buttonClose", &P::buttonClose)
      .Field("buildings", &P::buildings)
      .Field("mapCamera", &P::mapCamera)
      .Field("mapVisuals", &P::mapVisuals)
      .Field("groupEventDecorations", &P::groupEventDecorations)
      .Field("groupDenButton", &P::groupDenButton)
      .Field("_canGoToDenTime", &P::_canGoToDenTime)
      .Field("groupLoading", &P::groupLoading)
      .Field("groupOnOff", &P::groupOnOff)
      .Field("groupSnowingFXSpawner", &P::groupSnowingFXSpawner)
      .Field("groupDayNightScript", &P::groupDayNightScript)
      .Field("phantomInvasionDisableList", &P::phantomInvasionDisableList)
      .Field("phantomInvasionEnableList", &P::phantomInvasionEnableList)
      .Field("invasionUITransitionTime", &P::invasionUITransitionTime)
      .Field("invasionTransitionUIBlocker", &P::invasionTransitionUIBlocker)
      .Field("phantomInvasionNodeDescriptionPopup", &P::phantomInvasionNodeDescriptionPopup)
      .Field("phantomInvasionNodeDescriptionLabel", &P::phantomInvasionNodeDescriptionLabel)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Map3D);

UI_Window_Map3D::UI_Window_Map3D() { backButtonBehavior = BackButtonBehavior::Custom; }

// Copies the configured fields of the member table and leaves the running state at its defaults. A
// copy therefore has no spawned buttons and `buttonsBound_` unset, so it binds handlers to its own
// buttons. A field added to the table needs a line here too, or copies lose its value.
UI_Window_Map3D::UI_Window_Map3D(const UI_Window_Map3D& other)
    : KVRTWindow(other),
      customDateInfo(other.customDateInfo),
      tweenCam(other.tweenCam),
      locations(other.locations),
      buttonTweenToAll(other.buttonTweenToAll),
      buttonClose(other.buttonClose),
      buildings(other.buildings),
      mapCamera(other.mapCamera),
      mapVisuals(other.mapVisuals),
      groupEventDecorations(other.groupEventDecorations),
      groupDenButton(other.groupDenButton),
      groupLoading(other.groupLoading),
      groupOnOff(other.groupOnOff),
      groupSnowingFXSpawner(other.groupSnowingFXSpawner),
      groupDayNightScript(other.groupDayNightScript),
      _canGoToDenTime(other._canGoToDenTime),
      phantomInvasionDisableList(other.phantomInvasionDisableList),
      phantomInvasionEnableList(other.phantomInvasionEnableList),
      invasionUITransitionTime(other.invasionUITransitionTime),
      invasionTransitionUIBlocker(other.invasionTransitionUIBlocker),
      phantomInvasionNodeDescriptionPopup(other.phantomInvasionNodeDescriptionPopup),
      phantomInvasionNodeDescriptionLabel(other.phantomInvasionNodeDescriptionLabel) {}

UI_Window_Map3D::~UI_Window_Map3D() {
  // The statics describe the current map, so a window that is no longer the registered instance
  // must not clear them while another one is in use.
  if (_instance.get() == this) {
    _instance = nullptr;
    exists = false;
    openOrOpening = false;
  }
}

void UI_Window_Map3D::OpenWindow() { OpenMap(false); }

void UI_Window_Map3D::OpenInvasionWindow() { OpenMap(true); }

void UI_Window_Map3D::OpenMap(bool invasion) {
  // The HUD's loading sign goes on here and is taken off by Setup, once the window has arrived.
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(true);
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  // Set before the coroutine starts, so that the map already counts as opening while its bundle
  // loads.
  openOrOpening = true;
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId,
      [invasion](KVRTWindow* window) {
        // A null window or one of another type ends the attempt, and the flag is taken back so
        // that the map does not count as opening for ever.
        auto* map = dynamic_cast<UI_Window_Map3D*>(window);
        if (!map) {
          openOrOpening = false;
          return;
        }
        if (invasion) map->ActivateInvasion();
        map->Setup();
        if (invasion) map->_phantomInvasionActive = true;
        // A window whose start already ran while its bundle loaded would wait for a start that
        // never comes: it opens now, after its set-up.
        if (!map->IsOpen() && !map->IsOpening()) {
          map->OpenOnStart = false;
          map->Open(false);
        }
      },
      &KVRTWindowManager::FindWindowOf<UI_Window_Map3D>));
}

void UI_Window_Map3D::CloseWindow() { KVRTWindowManager::CloseWindow(_windowId, true, false); }

void UI_Window_Map3D::BindButtons() {
  // Both Setup and OnOpen call this, and a second pass would add each handler again and run it
  // twice per click. The flag is set only when there is an object to search, so an early call can
  // be repeated.
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Window_Map3D> self(this);
  const std::pair<const char*, void (UI_Window_Map3D::*)()> bindings[] = {
      {"btn_Close", &UI_Window_Map3D::BtnClicked_Close},
      {"btn_GoToAll", &UI_Window_Map3D::GoToAll},
      {"btn_GoToDen", &UI_Window_Map3D::BtnClicked_GoToDen},
      {"btn_EpicDen", &UI_Window_Map3D::BtnClicked_EpicDen},
      {"btn_InvasionMap", &UI_Window_Map3D::BtnClicked_InvasionMap},
      {"btn_CloseInvasionNodePopup", &UI_Window_Map3D::BtnClicked_CloseInvasionNodePopup}};
  // Buttons are matched by the name of their object. Several buttons with the same name all get
  // the handler, and a button whose name is not in the list gets none.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          // The handler asks the reference for the window at click time and does nothing when it
          // gives null, so the stored callback does not rely on a raw pointer.
          if (UI_Window_Map3D* w = self.get()) (w->*handler)();
        });
}

void UI_Window_Map3D::SetDesiredLoc(Engine::Transform* location) { _desiredLoc = location; }

// --- the invasion overlay ---

void UI_Window_Map3D::BtnClicked_InvasionMap() {
  // Taps are dropped until FinishInvasionSwitch clears the flag, so two switches cannot overlap
  // and leave the object lists half swapped.
  if (_invasionSwitching) return;
  _invasionSwitching = true;
  ShowMapPart(invasionTransitionUIBlocker, true);
  const bool on = !_phantomInvasionActive;
  // The flag changes at the tap, while the objects follow at half of the transition time. With a
  // time of 2, the parts swap after 1 and the blocker goes after 2.
  _phantomInvasionActive = on;
  const Engine::Ref<UI_Window_Map3D> self(this);
  OV::Waiters::WaitController::DoAfterWait(invasionUITransitionTime / 2, [self, on] {
    UI_Window_Map3D* map = self.get();
    if (!map) return;
    if (on) {
      map->ActivateInvasion();
      return;
    }
    for (const auto& part : map->phantomInvasionEnableList) ShowMapPart(part, false);
    for (const auto& part : map->phantomInvasionDisableList) ShowMapPart(part, true);
    // The reverse of what ActivateInvasion does to a selected land: the first selected button gets
    // its touch collider switched on, and the search ends there.
    for (const auto& button : map->buttons.allButtons)
      if (button && button->isSelected) {
        if (button->touchCollider) button->touchCollider->SetEnabled(true);
        break;
      }
  });
  OV::Waiters::WaitController::DoAfterWait(invasionUITransitionTime, [self] {
    if (UI_Window_Map3D* map = self.get()) map->FinishInvasionSwitch();
  });
}

void UI_Window_Map3D::FinishInvasionSwitch() {
  _invasionSwitching = false;
  ShowMapPart(invasionTransitionUIBlocker, false);
}

void UI_Window_Map3D::ActivateInvasion() {
  for (const auto& part : phantomInvasionDisableList) ShowMapPart(part, false);
  for (const auto& part : phantomInvasionEnableList) ShowMapPart(part, true);
  // The selected land stops taking touches while the overlay lies over it. OpenMap calls this
  // before Setup, when a newly loaded window has no spawned buttons yet, so there only the object
  // lists have an effect.
  for (const auto& button : buttons.allButtons)
    if (button && button->isSelected && button->enumButtonType == EButtonType::LAND) {
      if (button->touchCollider) button->touchCollider->SetEnabled(false);
      break;
    }
}

void UI_Window_Map3D::ShowInvasionNodeDescription(const std::string& textId) {
  UI_Window_Map3D* map = _instance.get();
  // A popup that is already showing keeps its text: a second request is ignored until the popup is
  // closed. Without a current map or a popup nothing happens.
  if (!map || !map->phantomInvasionNodeDescriptionPopup ||
      map->phantomInvasionNodeDescriptionPopup->activeInHierarchy())
    return;
  map->phantomInvasionNodeDescriptionPopup->SetActive(true);
  if (map->phantomInvasionNodeDescriptionLabel)
    map->phantomInvasionNodeDescriptionLabel->text = LocalizationChartData::GetString(textId);
}

void UI_Window_Map3D::BtnClicked_CloseInvasionNodePopup() { ShowMapPart(phantomInvasionNodeDescriptionPopup, false); }

void UI_Window_Map3D::SwitchWorldCameras(bool on) {
  // Each camera is optional and is switched on its own, so a missing one does not stop the others.
  // MOnEnable turns them off and OnCloseComplete turns them on again.
  if (Camera3D* camera3D = Camera3D::instance()) camera3D->SetEnabled(on);
  if (PlayerCamera* player = PlayerCamera::instance())
    if (Engine::Camera* camera = player->CachedCamera()) camera->SetEnabled(on);
  if (WaterfallHelper* waterfall = WaterfallHelper::instance()) waterfall->SetRefractionCameraEnabled(on);
}

void UI_Window_Map3D::EnableFallthrough(bool on) {
  Camera3D* camera3D = Camera3D::instance();
  if (!camera3D || !camera3D->gameObject()) return;
  // The panel is looked up by name on each call, so no reference to it has to be kept between
  // opening and closing.
  if (Engine::Transform* panel = CoreTransformExtensions::FindChildByName(camera3D->transform(), "Panel_Fallthrough",
                                                                          true, true, true))
    panel->gameObject()->SetActive(on);
}

void UI_Window_Map3D::MOnEnable() {
  KVRTWindow::MOnEnable();
  // The countdown restarts each time the window is enabled. The den button stays hidden until
  // MUpdate has run it down.
  _canGoToDenTimer = _canGoToDenTime;
  ShowMapPart(groupDenButton, false);
  SwitchWorldCameras(false);
  EnableFallthrough(false);
  // The chat history panel closes while the map is open and comes back when it has closed.
  UI_ChatHistory* chat = HudChatHistory();
  // The state is remembered before the toggle, because OnCloseComplete needs to know whether the
  // panel was open when the map came up. A closed panel is not toggled, as that would open it.
  _chatHistoryOpenOnLoad = chat && chat->chatHistory.chatHistoryOn;
  if (_chatHistoryOpenOnLoad) chat->BtnClicked_ToggleChatHistory();
  if (AnalyticsManager* analytics = AnalyticsManager::instance())
    if (const auto def = AnalyticsChartData::GetDefWithDefID(kMapOpenedAnalytics, false)) analytics->KVEvent(def.get());
}

void UI_Window_Map3D::Setup() {
  BindButtons();
  _instance = this;
  exists = true;
  ShowMapPart(groupDenButton, false);
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
  // Position and rotation are copied as local values, so the rig lands on the Start point only
  // when both have the same parent frame. TweenTo works with world values instead.
  if (tweenCam && locations.Start) {
    tweenCam->SetLocalPosition(locations.Start->localPosition());
    tweenCam->SetLocalRotation(locations.Start->localRotation());
  }
  _desiredLoc = locations.Start;
  // The list is emptied first, so that a repeated Setup does not hold the same marker twice.
  // SpawnButtons walks this list and therefore has to come after it is filled.
  buttons.mapLocations.clear();
  for (UI_Btn_Map3D_Location* marker : gameObject()->GetComponentsInChildren<UI_Btn_Map3D_Location>(true))
    buttons.mapLocations.emplace_back(marker);
  CopyUnderPoints(mapVisuals.gameItem.get(), "GAMEITEM", nullptr);
  SpawnButtons();
  const Engine::Ref<UI_Window_Map3D> self(this);
  // The window may be gone when the wait ends, so the reference is asked again then. Until that
  // moment `_desiredLoc` is the Start point.
  OV::Waiters::WaitController::DoAfterWait(kMapGoToAllDelay, [self] {
    if (UI_Window_Map3D* map = self.get()) map->GoToAll();
  });
  SetupCalendarTheme();
  ShowMapPart(groupSnowingFXSpawner, SharedUtils::IsSnowing(true));
  ShowMapPart(groupDayNightScript, true);
  Dbg::Log("#Map# World map set up: " + std::to_string(buttons.allButtons.size()) + " buttons");
}

void UI_Window_Map3D::CopyUnderPoints(const Engine::GameObject* decoration, std::string_view pointName,
                                      std::vector<Engine::Ref<Engine::GameObject>>* copies) {
  // Without a decoration nothing is copied, so a visual that was not set is simply missing from
  // the map.
  if (!decoration) return;
  const std::string names[] = {std::string(pointName)};
  for (Engine::Transform* point : CoreTransformExtensions::FindChildrenByName(transform(), names)) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*decoration);
    PlaceUnderMapPoint(copy, point);
    // The caller passes a list when it wants to keep the copies: the vortexes are recorded this
    // way, the game items are not.
    if (copies) copies->emplace_back(copy);
  }
}

void UI_Window_Map3D::SpawnButtons() {
  buttons.allButtons.clear();
  for (const Engine::Ref<UI_Btn_Map3D_Location>& marker : buttons.mapLocations) {
    // A marker gets no button when there is no template, its level is unknown or its level is not
    // available; the loop goes on with the next marker.
    if (!marker || !buildings.mapButtonTemplate) continue;
    const auto level = LevelChartData::GetDefWithDefID(marker->levelID, false);
    if (!level || !level->IsAvailable()) continue;
    Engine::GameObject* copy = SharedUtils::Instance(buildings.mapButtonTemplate->gameObject());
    if (!copy) continue;
    copy->SetActive(true);
    PlaceUnderMapPoint(copy, marker->transform());
    copy->SetLayer(marker->gameObject()->layer());
    auto* button = copy->GetComponent<UI_Btn_Map3D>();
    if (!button) continue;
    // Icon height and collider are filled in before the button's own Setup is called, so they are
    // already in place while it runs.
    button->iconHeight = marker->iconHeight;
    button->newCollider = MoveMapCollider(*marker, *copy);
    button->Setup(marker.get());
    buttons.allButtons.emplace_back(button);
  }
  // The slots are filled in a pass of their own, because a store may stand before its land in the
  // list. If two buttons name the same land, the later one takes the slot.
  for (const Engine::Ref<UI_Btn_Map3D>& button : buttons.allButtons)
    if (button && button->enumButtonType == EButtonType::LAND)
      if (Engine::Ref<UI_Btn_Map3D>* slot = landButtons.Slot(button->enumLand)) *slot = button;
  // The remaining buttons are tied to the button of their land. One whose land is NONE, or whose
  // land got no button, receives a null parent.
  for (const Engine::Ref<UI_Btn_Map3D>& button : buttons.allButtons) {
    if (!button || button->enumButtonType == EButtonType::LAND) continue;
    Engine::Ref<UI_Btn_Map3D>* slot = landButtons.Slot(button->enumLand);
    button->SetParentLand(slot ? slot->get() : nullptr);
  }
}

void UI_Window_Map3D::SetupCalendarTheme() {
  eventCalendarOn = SharedUtils::CalendarDateIsAvailable(kMapEventCalendar);
  ShowMapPart(groupEventDecorations, eventCalendarOn && PhantomInvasionActive());
  // During the calendar event the backdrop is nearly black and vortexes are placed under their
  // named points; otherwise it is a muted blue and no vortex is spawned.
  if (eventCalendarOn) {
    if (mapCamera) mapCamera->backgroundColor = SharedUtils::SetColor(28, 25, 32);
    CopyUnderPoints(mapVisuals.vortex1.get(), "VORTEX1", &_spawnedVortexs);
    CopyUnderPoints(mapVisuals.vortex2.get(), "VORTEX2", &_spawnedVortexs);
  } else if (mapCamera) {
    mapCamera->backgroundColor = SharedUtils::SetColor(66, 98, 126);
  }
}

void UI_Window_Map3D::TweenTo(Engine::Transform* target) {
  if (!tweenCam || !target) return;
  const Engine::Ref<Engine::Transform> rig = tweenCam;
  // The target is read once, here, so the camera flies to where the point stood at the call and
  // does not follow it if it moves.
  const Engine::Vector3 toPosition = target->position();
  const Engine::Vector3 toAngles = target->eulerAngles();
  // Position and angles run as two tweens with the same length and easing, so they end together.
  // The value has four places, of which the 3 uses x, y and z; the fourth is filled with zero.
  // When the rig is gone, the setter does nothing.
  Engine::Tween::To(
      [rig]() -> Engine::TweenValue {
        const Engine::Vector3 at = rig ? rig->position() : Engine::Vector3(0, 0, 0);
        return Engine::TweenValue{{at.x, at.y, at.z, 0}};
      },
      [rig](const Engine::TweenValue& v) {
        if (Engine::Transform* t = rig.get()) t->SetPosition(Engine::Vector3(v.v[0], v.v[1], v.v[2]));
      },
      Engine::TweenValue{{toPosition.x, toPosition.y, toPosition.z, 0}}, 3, kMapTweenSeconds)
      ->SetEase(Engine::Ease::InOutQuad)
      .SetTarget(rig.get());
  Engine::Tween::To(
      [rig]() -> Engine::TweenValue {
        const Engine::Vector3 at = rig ? rig->eulerAngles() : Engine::Vector3(0, 0, 0);
        return Engine::TweenValue{{at.x, at.y, at.z, 0}};
      },
      [rig](const Engine::TweenValue& v) {
        if (Engine::Transform* t = rig.get()) t->SetEulerAngles(Engine::Vector3(v.v[0], v.v[1], v.v[2]));
      },
      Engine::TweenValue{{toAngles.x, toAngles.y, toAngles.z, 0}}, 3, kMapTweenSeconds)
      ->SetEase(Engine::Ease::InOutQuad)
      .SetTarget(rig.get());
}

void UI_Window_Map3D::GoToAll() {
  // Flag and destination change together, since MUpdate chooses the visible button from both.
  // Listeners of `OnGoToAll` run last and find the lands unselected and the new destination set.
  backButtonIn = false;
  _desiredLoc = locations.All;
  UnselectAll();
  TweenTo(_desiredLoc.get());
  OnGoToAll.Invoke();
}

void UI_Window_Map3D::GoTo(ELands land) {
  // A land without a point keeps the former destination, and the tween then goes there.
  if (Engine::Transform* location = locations.Of(land)) _desiredLoc = location;
  backButtonIn = true;
  TweenTo(_desiredLoc.get());
  OnGoToLand.Invoke();
}

void UI_Window_Map3D::UnselectAll() {
  for (const Engine::Ref<UI_Btn_Map3D>& button : buttons.allButtons)
    if (button && button->enumButtonType == EButtonType::LAND) button->MarkSelected(false);
}

void UI_Window_Map3D::OnBackButton() {
  // Start and the overview both count as the top level, so back closes the map from either. From a
  // land, back first returns to the overview and only a second press closes.
  Engine::Transform* at = _desiredLoc.get();
  if (at == locations.Start.get() || at == locations.All.get())
    Close();
  else
    GoToAll();
}

void UI_Window_Map3D::BtnClicked_Close() { Close(); }

void UI_Window_Map3D::BtnClicked_GoToDen() {
  // Even if the hidden button could be pressed, the click is refused until the countdown has run
  // out.
  if (_canGoToDenTimer > 0) return;
  if (UI_HUD* hud = UI_HUD::instance()) hud->BtnClicked_Den();
  KVRTWindowManager::CloseWindow(_windowId, true, false);
}

void UI_Window_Map3D::BtnClicked_EpicDen() {
  // The loading sign stays on until the popup's callback reaches this map, which it does only if
  // the window is still there.
  Loading(true);
  const Engine::Ref<UI_Window_Map3D> self(this);
  KVRTWindowManager::OpenWindow(kMapEpicDensWindow, [self](KVRTWindow* window) {
    if (UI_Window_Map3D* map = self.get()) map->OnEpicDenDownloaded(window);
  });
}

void UI_Window_Map3D::OnEpicDenDownloaded(KVRTWindow*) { Loading(false); }

void UI_Window_Map3D::Loading(bool on) { ShowMapPart(groupLoading, on); }

void UI_Window_Map3D::MOnDisable() {
  KVRTWindow::MOnDisable();
  // The epic dens popup is opened from the map, so it is closed with it and does not stay behind
  // alone.
  KVRTWindowManager::CloseWindow(kMapEpicDensWindow, false, false);
}

void UI_Window_Map3D::MUpdate() {
  KVRTWindow::MUpdate();
  // The test for closing keeps Close from being called again in the frames during which the window
  // is still on its way out.
  if (Avatar_Local* avatar = Avatar_Local::instance(); avatar && IsOpen() && !IsClosing()) {
    const Actor_Mover_World* mover = avatar->Mover();
    // An avatar without a mover counts as walking, so a mover that is not there does not close the
    // map.
    const ActorMoverState state = mover ? mover->State() : ActorMoverState::MoveInWorld;
    if (state != ActorMoverState::MoveInWorld && state != ActorMoverState::Flight) {
      Dbg::Log("#Map# The avatar left walking and flying (" + ToString(state) + "): the map closes");
      Close();
    }
  }
  // The groups follow their flags in each update, so a changed `storesOn` or `videosOn` shows at
  // the next one without a further call.
  ShowMapPart(buildings.groupStoresOff, !buildings.storesOn);
  ShowMapPart(buildings.groupVideosOff, !buildings.videosOn);
  if (buttonTweenToAll && buttonClose) {
    // At the overview with the flag false only the close button shows, and at a land with the flag
    // true only the return button. On the Start point with the flag false neither shows.
    const bool atAll = _desiredLoc.get() == locations.All.get();
    ShowMapButton(buttonClose, atAll && !backButtonIn);
    ShowMapButton(buttonTweenToAll, !atAll && backButtonIn);
  }
  // The branch ends itself once the timer is no longer positive, so the den is checked once. From
  // 1 with frames of 0.4 the timer goes 0.6, 0.2, -0.2, and the third frame shows the button
  // unless the player is in their own den. A starting time of zero never enters here, and the
  // button stays hidden.
  if (_canGoToDenTimer > 0) {
    _canGoToDenTimer -= Engine::Time::deltaTime();
    if (_canGoToDenTimer <= 0) ShowMapPart(groupDenButton, !DenManager::MyDen());
  }
}

void UI_Window_Map3D::OnOpen() {
  // Repeats the registration done in Setup, so a window that opens without passing through OpenMap
  // has its handlers and statics too.
  BindButtons();
  KVRTWindow::OnOpen();
  _instance = this;
  exists = true;
  openOrOpening = true;
}

void UI_Window_Map3D::OnClose() {
  KVRTWindow::OnClose();
  // From here until OnCloseComplete the map is no longer reachable as the instance, while `exists`
  // is still true because the window is still closing.
  if (_instance.get() == this) _instance = nullptr;
  openOrOpening = false;
  Dbg::Log("#Map# World map closed");
}

void UI_Window_Map3D::OnCloseComplete() {
  KVRTWindow::OnCloseComplete();
  // The world view returns only now, after the closing has ended, so the world cameras do not run
  // while the map is still visible.
  exists = false;
  SwitchWorldCameras(true);
  EnableFallthrough(true);
  if (UI_ChatHistory* chat = HudChatHistory()) {
    // The panel is closed first, so that the toggle starts from a known state: it opens a panel
    // that was open before the map, and without the toggle the panel stays closed.
    chat->CloseChatHistory();
    if (_chatHistoryOpenOnLoad) chat->BtnClicked_ToggleChatHistory();
  }
}
