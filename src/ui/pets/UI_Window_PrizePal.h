#pragma once
// The prize-pal window ("UI_Window_PrizePal"): a prize-pal pet's name, its tile turning on a
// stand, whether it can be opened yet or the days, hours and minutes left until its calendar
// starts, a more-information panel and a two-step confirmation. The confirmation calls the world
// add-on's `Open` (the use-item request and the opening sequence) and closes the window; without
// an add-on it only closes. The close button steps back one panel at a time. After set-up the
// opening test runs every frame, so the window turns openable by itself when the date comes.
// The openings asked of it are also recorded, in order, for callers' tests.
#include <memory>
#include <optional>
#include <vector>

#include "actors/Actor_Pet_PrizePal.h"
#include "data/defs/AvatarJsonShapes.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UITexture;
}  // namespace Engine
class CoreAudioSource;
class PetInfo;
class UI_SpinWithMouse;

class UI_Window_PrizePal : public KVRTWindow {
  KVRT_TYPE(UI_Window_PrizePal, KVRTWindow, "UI_Window_PrizePal")
  KVRT_MEMBERS(UI_Window_PrizePal)

 public:
  static constexpr const char* _windowId = "UI_Window_PrizePal";
  static constexpr const char* kWarningText = "62596";
  static constexpr const char* kMoreInfoText = "62598";
  static constexpr const char* kOpenButtonText = "62599";
  static constexpr const char* kConfirmationInfoText = "62595";

  struct Opening {
    std::shared_ptr<PetInfo> pet;
    Engine::Ref<Actor_Pet_PrizePal> prizePal;
  };
  // The openings asked, in order (kept for callers' tests).
  static std::vector<Opening>& Openings() {
    static std::vector<Opening> openings;
    return openings;
  }

  UI_Window_PrizePal() = default;
  UI_Window_PrizePal(const UI_Window_PrizePal& other);
  ~UI_Window_PrizePal() override;

  static UI_Window_PrizePal* instance() { return instance_.get(); }
  // Loads the window and sets it up with the pet and its world add-on (none from a window).
  static void OpenWindow(std::shared_ptr<PetInfo> pet, Actor_Pet_PrizePal* prizePal);
  static void CloseWindow();

  // --- scene-set ---
  Engine::Ref<Engine::UILabel> labelTitle;
  Engine::Ref<Engine::GameObject> groupCanOpen, groupCantOpen;
  Engine::Ref<Engine::UILabel> labelTimeToOpen;
  Engine::Ref<Engine::GameObject> groupOpenConfirm, groupMoreInfo;
  Engine::Ref<Engine::Transform> transformGiftParent;
  Engine::Ref<Engine::GameObject> groupCloseButton, groupMoreInfoButton;
  Engine::Ref<UI_SpinWithMouse> spinScript;
  Engine::Ref<Engine::GameObject> groupLevel5;
  Engine::Ref<Engine::UILabel> warningLabel, moreInfoLabel, openButtonLabel, confirmationInfoLabel,
      doubleConfirmButtonLabel;
  Engine::Ref<Engine::UITexture> confirmImage;
  Engine::Ref<CoreAudioSource> audioGift;
  Engine::Ref<Engine::GameObject> groupUseDebug, groupDebugOn;
  // The buttons whose clicks the window binds at awake; each close button (the main view's and
  // the panels' own) runs BtnClicked_Close.
  Engine::Ref<Engine::UIButton> buttonOpen, buttonOpenConfirm, buttonMoreInfo, buttonDebug;
  std::vector<Engine::Ref<Engine::UIButton>> closeButtons;

  void Setup(std::shared_ptr<PetInfo> inInfo, Actor_Pet_PrizePal* inWorldPrizePal);
  void SpawnModel();
  void CheckCanOpen();
  void BtnClicked_Open();
  void BtnClicked_OpenConfirm();
  void BtnClicked_MoreInfo();
  void BtnClicked_Close();
  void ToggleDebug();
  void ToggleMoreInfo(bool on);
  void ToggleOpenConfirm(bool on);

  bool canOpen() const { return _canOpen; }
  bool isSetup() const { return _setup; }
  bool debug() const { return _debug; }
  const std::shared_ptr<PetInfo>& info() const { return _info; }
  Actor_Pet_PrizePal* worldPrizePal() const { return _worldPrizePal.get(); }

  void OnOpen() override;
  void OnClose() override;
  void MUpdate() override;

 protected:
  void MAwake() override;
  void MOnDestroy() override;

 private:
  inline static bool open_ = false;
  inline static Engine::Ref<UI_Window_PrizePal> instance_;

  bool _canOpen = false;
  std::optional<PrizePalJsonData> _data;
  bool _dataRead = false;
  bool _setup = false;
  Engine::Ref<Actor_Pet_PrizePal> _worldPrizePal;
  bool _debug = false;
  std::shared_ptr<PetInfo> _info;
};
