#pragma once
// The world map ("UI_Window_Map3D"): a small 3D model of the world seen through the window's own
// camera rig. At set-up every location marker whose level is available gets a map button (a copy
// of the button template, the marker's collider moved onto it); land buttons fly the rig to their
// land, the back action and the overview button fly it back to `All`. While the map is open the
// world's cameras are off; they come back when its close completes. The den button shows a while
// after enabling, outside the player's own den. The map closes itself when the local avatar
// leaves walking and flying. Its invasion overlay is a least form: the mode flag, the two object
// lists swapped half-way through a switch and the node description popup; no curtains, node
// markers, land panels or graph.
//
// `exists` and `openOrOpening` are plain values other features read: the map is loaded, and it is
// open or on its way (from `OpenWindow` until its close).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class Camera;
class GameObject;
class Texture;
class Transform;
class UIButton;
class UILabel;
}  // namespace Engine
class UI_Btn_Map3D;
class UI_Btn_Map3D_Location;

class UI_Window_Map3D : public KVRTWindow {
  KVRT_TYPE(UI_Window_Map3D, KVRTWindow, "UI_Window_Map3D")
  KVRT_MEMBERS(UI_Window_Map3D)

 public:
  static constexpr const char* _windowId = "UI_Window_Map3D";

  enum class ELands : int32_t {
    NONE = 0,
    VELMORA = 1,
    FROSTEL = 2,
    VEREZOVURUVA = 3,
    LINDOVAFOREST = 4,
    BRINDLEWOLD = 5,
    VARDUN = 6,
    TARKUNA = 7,
    VADIVARIRUZE = 8,
    ALPHAISLAND = 9,
    DINOLAND = 10,
  };
  enum class EButtonType : int32_t {
    NONE = 0,
    LAND = 1,
    CLOTHINGSTORE = 2,
    DENITEMSTORE = 3,
    PET = 4,
    VIDEOS = 5,
    GAMES = 6,
    DENSTORE = 7,
    EBOOK = 8,
    STORE_GENERIC = 9,
  };
  enum class EBuildings : int32_t {
    NONE = 0,
    VELMORA_SKARNMART = 1,
    VELMORA_STORE = 2,
    VELMORA_CLUBQUORREL = 3,
    VELMORA_PILLOWHUT = 4,
    VELMORA_SAPPHIRESTORE = 17,
    VELMORA_ALPHAHQ = 18,
    LINDOVAFOREST_THEATER = 5,
    VARDUN_HESKETHSLAB = 6,
    VARDUN_HESKETHSTHEATER = 7,
    VARDUN_TEMPLE = 8,
    VARDUN_CHAMBEROFKNOWLEDGE = 9,
    VADIVARIRUZE_FRUITSHACK = 10,
    VADIVARIRUZE_AQUARIUM = 11,
    VEREZOVURUVA_ARTSTUDIO = 12,
    VEREZOVURUVA_DENSTORE = 13,
    FROSTEL_COCOAHUT = 14,
    BRINDLEWOLD_MUSEUM = 15,
    BRINDLEWOLD_ZAVADADIZI = 16,
    VEREZOVURUVA_ZUREZAZUVUV = 17,
    DINOLAND_DINOSHOP = 18,
    DINOLAND_EGGSHOP = 19,
  };
  // Names as declared; a value two names share gives the first declared.
  static std::string_view NameOf(ELands land);
  static std::string_view NameOf(EButtonType type);
  static std::string_view NameOf(EBuildings building);

  // A calendar-gated label outline colour; the calendar is asked once, on first read.
  struct CustomDateInfo {
    KVRT_MEMBERS(CustomDateInfo)

   public:
    std::string calendarDefID;
    Engine::Color labelStrokeColor = Engine::Color::white();
    std::optional<bool> _isAvailable;
    bool IsAvailable();
  };
  struct MapLocations {
    KVRT_MEMBERS(MapLocations)

   public:
    Engine::Ref<Engine::Transform> Velmora, Frostel, VerezOvuruva, LindovaForest, Pellidune, Brindlewold, Vardun,
        Tarkuna, All, Start, AlphaIsland, DinoLand;
    // The viewpoint of a land; none for NONE and values outside the table.
    Engine::Transform* Of(ELands land) const;
  };
  struct MapButtons {
    std::vector<Engine::Ref<UI_Btn_Map3D_Location>> mapLocations;
    std::vector<Engine::Ref<UI_Btn_Map3D>> allButtons;
  };
  struct Buildings {
    KVRT_MEMBERS(Buildings)

   public:
    bool storesOn = true;
    bool videosOn = true;
    Engine::Ref<Engine::GameObject> groupStoresOff, groupVideosOff;
    Engine::Ref<Engine::Texture> textureDenStore, textureDenItemStore, textureClothingStore, textureVideo,
        textureGames, textureEbook, texturePet, textureStore;
    Engine::Ref<UI_Btn_Map3D> mapButtonTemplate;
  };
  struct LandButtons {
    Engine::Ref<UI_Btn_Map3D> Velmora, Frostel, VerezOvuruva, LindovaForest, Pellidune, Brindlewold, Vardun, Tarkuna,
        AlphaIsland, DinoLand;
    // The slot of a land; none for NONE and values outside the table.
    Engine::Ref<UI_Btn_Map3D>* Slot(ELands land);
  };
  struct MapVisuals {
    KVRT_MEMBERS(MapVisuals)

   public:
    Engine::Ref<Engine::GameObject> phantomObject, gameItem, vortex1, vortex2;
  };

  UI_Window_Map3D();
  UI_Window_Map3D(const UI_Window_Map3D& other);
  ~UI_Window_Map3D() override;

  static UI_Window_Map3D* instance() { return _instance.get(); }
  inline static bool exists = false;
  inline static bool openOrOpening = false;
  static void OpenWindow();
  static void CloseWindow();

  // --- template ---
  std::vector<CustomDateInfo> customDateInfo;
  Engine::Ref<Engine::Transform> tweenCam;
  MapLocations locations;
  Engine::Ref<Engine::UIButton> buttonTweenToAll, buttonClose;
  Buildings buildings;
  Engine::Ref<Engine::Camera> mapCamera;
  MapVisuals mapVisuals;
  Engine::Ref<Engine::GameObject> groupEventDecorations, groupDenButton, groupLoading, groupOnOff,
      groupSnowingFXSpawner, groupDayNightScript;
  float _canGoToDenTime = 2;

  // --- state ---
  Engine::Delegate<void()> OnGoToLand, OnGoToAll;
  bool backButtonIn = false;
  MapButtons buttons;
  LandButtons landButtons;
  std::vector<Engine::Ref<Engine::GameObject>> _spawnedVortexs;
  bool eventCalendarOn = false;
  float _canGoToDenTimer = 2;
  // The HUD's chat history panel was open when the map was enabled.
  bool _chatHistoryOpenOnLoad = false;
  Engine::Transform* desiredLoc() const { return _desiredLoc.get(); }
  void SetDesiredLoc(Engine::Transform* location);
  // --- the invasion overlay, least form: the mode flag, the two object lists swapped half-way
  // through a switch (no curtains), the land button's collider and the node description popup.
  // No node markers, land panels or graph.
  std::vector<Engine::Ref<Engine::GameObject>> phantomInvasionDisableList, phantomInvasionEnableList;
  float invasionUITransitionTime = 1;
  Engine::Ref<Engine::GameObject> invasionTransitionUIBlocker, phantomInvasionNodeDescriptionPopup;
  Engine::Ref<Engine::UILabel> phantomInvasionNodeDescriptionLabel;
  bool PhantomInvasionActive() const { return _phantomInvasionActive; }
  // Opens the map like `OpenWindow`, in overlay mode (entered before the set-up, flagged after).
  static void OpenInvasionWindow();
  // Switches the overlay on or off; refused while a switch is under way.
  void BtnClicked_InvasionMap();
  void ActivateInvasion();
  static void ShowInvasionNodeDescription(const std::string& textId);
  void BtnClicked_CloseInvasionNodePopup();

  void Setup();
  void GoTo(ELands land);
  void GoToAll();
  void TweenTo(Engine::Transform* target);
  void UnselectAll();
  void BtnClicked_Close();
  void BtnClicked_GoToDen();
  void BtnClicked_EpicDen();
  void OnEpicDenDownloaded(KVRTWindow* window);
  void Loading(bool on);
  void ToggleStores() {}
  void ToggleVideos() {}
  static void EnableFallthrough(bool on);

  void OnOpen() override;
  void OnClose() override;
  void OnCloseComplete() override;
  void OnBackButton() override;
  void MOnEnable() override;
  void MUpdate() override;

 protected:
  void MOnDisable() override;

 private:
  void SpawnButtons();
  void SetupCalendarTheme();
  void CopyUnderPoints(const Engine::GameObject* decoration, std::string_view pointName,
                       std::vector<Engine::Ref<Engine::GameObject>>* copies);
  void BindButtons();
  static void SwitchWorldCameras(bool on);

  static void OpenMap(bool invasion);
  void FinishInvasionSwitch();

  Engine::Ref<Engine::Transform> _desiredLoc;
  bool _phantomInvasionActive = false;
  bool _invasionSwitching = false;
  bool buttonsBound_ = false;
  inline static Engine::Ref<UI_Window_Map3D> _instance;
};
