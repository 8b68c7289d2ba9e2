#pragma once
// The avatar customizer, the window "UI_Window_AvatarCustomize" in which the player dresses and
// recolours the current avatar and pets on the preview stage (UI_AvatarViewer).
//
// Open loads the window on the global runner; its callback, before the window's enable and
// start, queues a move update of the local avatar (yaw in whole positive degrees, speed 1),
// sends the emote "18650" ("58271" while the pet station is open), keeps the close action and
// starts the start-mode routine, which three frames later sets the mode, opens the clothing
// window's start menu and marks the window set up. Enabling sends "OnAvatarCustomizer";
// OnOpen takes `instance`, fills the stage with copies of the player's records and listens for
// the buy and trade replies. OnClose sends "OnAvatarCustomizerClose", then (except in
// Pet_Nurturing) the one customise request "az", empties the copies and runs the close action;
// pausing or quitting the application sends the request at once.
//
// Edits change only the copies (`_avatarCopies`, `_petCopies`, one per inventory id) and the
// stage's meshes; a setter records its change (`_avatarColorChanges`, `_petColorChanges`) only
// once the stage has finished spawning, so an appearance set before that is not sent. The close
// compares each copy's worn list with its real record's, sends what was put on and taken off and
// the recorded appearances, writes the copies back into the real records and refreshes the
// player's actors. It refuses, logging, while the core resets ("Core.IsResetting"), without a
// stage avatar ("UI_AvatarViewer.instance.spawnedPlayer is NULL") or without the local avatar
// ("Avatar_Local.instance is NULL"), leaving the real records as they were. On the contest level
// "21886" nothing is sent on close: the contest look goes out as "mm" (BestDressedConfirmClose).
//
// The mode switch, the mode buttons and the per-frame duties are kept short
// (UI_AvatarCustomizerModes.h). `IsOpenNow` is true while an open customizer exists.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "ui/customize/UI_AvatarCustomizerModes.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
}  // namespace Engine
class ActorBase;
class ActorInfo;
class AvatarInfo;
class ClothingInfo;
class ColorDef;
class IMessage;
class Message;
class PetInfo;
class PurchasedItemInfo;
class UI_FitCheck;
class UserInfo;
enum class InventoryType : int32_t;
class UI_PetTierBadge;
class UI_Window_AvatarClothing;
class UIColorWheel;

class UI_AvatarCustomizer : public KVRTWindow {
  KVRT_TYPE(UI_AvatarCustomizer, KVRTWindow, "UI_AvatarCustomizer")
  KVRT_MEMBERS(UI_AvatarCustomizer)

 public:
  using Mode = CustomizerMode;
  using Menu = ClothingMenu;
  enum class HeterochromiaEditState : int32_t { None = 0, Left = 1, Right = 2 };
  using ClothingList = std::vector<std::shared_ptr<ClothingInfo>>;
  using IdList = std::optional<std::vector<int32_t>>;

  static constexpr const char* _windowId = "UI_Window_AvatarCustomize";
  static constexpr const char* kEmote = "18650";
  static constexpr const char* kPetStationEmote = "58271";

  UI_AvatarCustomizer() = default;
  UI_AvatarCustomizer(const UI_AvatarCustomizer& other) = default;
  ~UI_AvatarCustomizer() override;

  static UI_AvatarCustomizer* instance() { return instance_.get(); }
  static void SetInstance(UI_AvatarCustomizer* window) { instance_ = window; }
  static bool IsOpenNow() { return instance_ && instance_->IsOpen(); }

  using KVRTWindow::Open;

  // --- opening ---
  static void Open(Mode inStartMode, Menu inStartMenu, std::function<void(UI_AvatarCustomizer*)> inResultCallback,
                   std::function<void()> inOnCloseAction);
  // The window-loaded callback (run before the window's enable and start).
  void OnWindowLoaded(Mode inStartMode, Menu inStartMenu, std::function<void()> inOnCloseAction);
  static Engine::Routine StartModeRoutine(Engine::Ref<UI_AvatarCustomizer> self, Mode mode, Menu menu);
  static Engine::Routine ReOpen();
  void SetupAvatarViewer();
  // Shows or hides the customizer's content while the trade window or inventory panel is over it.
  void ToggleTradeWindow(bool show);
  void Refresh_Editor();

  // --- template references ---
  Engine::Ref<UI_Window_AvatarClothing> windowClothing;
  Engine::Ref<Engine::GameObject> groupOnOff, groupZoomIn, petSpinObject, groupLashesOn, groupLashesOff,
      btnHeterochromia, groupLoading;
  // The top-right buttons the clothing window shows by the edited actor (its `UpdateTRButtons`).
  Engine::Ref<Engine::GameObject> textureWishCertificate, buttonCertificate, buttonZoomIn;
  Engine::Ref<UI_PetTierBadge> tierBadge;
  Engine::Ref<UI_FitCheck> fitCheck;
  Engine::Ref<Engine::UIButton> buttonAvatarMode, buttonPetMode, buttonPetModeSecondary, customizeCloseBtn;
  std::vector<Engine::Ref<Engine::GameObject>> groupOffIfBestDressed, groupOnModePetNurturing,
      groupOffModePetNurturing;
  Engine::Ref<UIColorWheel> m_colorWheel_Color1, m_colorWheel_Color2, m_colorWheel_Eyes, m_colorWheel_Patterns;

  // --- state ---
  Mode CurrentMode() const { return _currentMode; }
  Mode _currentMode = Mode::None;
  bool Setup = false;
  bool _bestDressedPractice = false;
  bool lashesOn = false;
  HeterochromiaEditState heterochromiaEditState = HeterochromiaEditState::None;
  std::function<void()> _onCloseAction;
  CustomizerModeCalls modeCalls;

  // --- modes and buttons (short form) ---
  void SetMode(Mode mode);
  void BtnClicked_Mode_Avatar() { SetMode(Mode::Avatar); }
  void BtnClicked_Mode_Pet();
  void BtnClicked_Mode_Pet_Secondary();
  void BtnClicked_Close();
  void OnBackButton() override;
  void RefreshWheels();
  void CloseColorWheels();
  // --- the stage ---
  // Every spin behaviour under the window turns `target` from now on.
  void SetSpinTarget(Engine::Transform* target);
  // Around every stage camera move: the no-pet sign fades out in Avatar mode, and after the move
  // in the Pet modes it fades in exactly when no primary pet is shown.
  void OnCameraMoveStart();
  void OnCameraMoveComplete();

  // --- copies and edits ---
  std::shared_ptr<AvatarInfo> CreateAvatarInfoCopy(const AvatarInfo& record);
  std::shared_ptr<PetInfo> CreatePetInfoCopy(const PetInfo& record);
  void SetAvatar(const std::shared_ptr<AvatarInfo>& record);
  void SetPet(const std::shared_ptr<PetInfo>& record, bool forSecondaryPet);
  void RecordAvatarColorChange();
  void RecordPetColorChange();
  void SetBodyColor1(const ColorDef& color, bool skipSetBodyColor2 = false);
  void SetBodyColor2(const ColorDef& color, bool skipSetBodyColor1 = false);
  void SetEyeColor(const ColorDef& color);
  void SetPatternColor(const ColorDef& color);
  void SetPattern(const std::string& bundleId);
  void SetEyes(const std::string& bundleId);
  void ToggleEyelashes();
  void CycleHeterochromia();
  bool isLightDarkToken() const;
  void Randomize();
  bool IsItemEquippedOnAnyActor(const std::shared_ptr<PurchasedItemInfo>& item) const;
  void OnMetaDataChange(const std::shared_ptr<PurchasedItemInfo>& item);
  // The edited avatar copy the stage shows.
  const std::shared_ptr<AvatarInfo>& avatarInfo() const { return _avatarInfo; }
  bool PetChanged() const { return _petChanged; }
  int32_t InitialPetInvId() const { return _initialPetInvId; }
  const std::vector<std::pair<int32_t, std::shared_ptr<AvatarInfo>>>& AvatarCopies() const { return _avatarCopies; }
  const std::vector<std::pair<int32_t, std::shared_ptr<PetInfo>>>& PetCopies() const { return _petCopies; }
  const std::set<int32_t>& AvatarColorChanges() const { return _avatarColorChanges; }
  const std::set<int32_t>& PetColorChanges() const { return _petColorChanges; }

  // --- the customise request and the contest look ---
  void SendPlayerChangesToServer();
  // The inventory ids of `copies` found in no record of `current`, in order; with an owner, each
  // one found that its `inventory` list holds moves to the end of that list. None when nothing
  // differs.
  static IdList GetInvIdsfromChangedClothingInfos(const ClothingList& current, const ClothingList& copies,
                                                  UserInfo* owner, InventoryType inventory);
  void SetBestDressedPractice(bool inPractice);
  void BestDressedConfirmClose();
  void SendBestDressedChangesToServer();
  void OnCloseWhenDoneSendingBestDressedChangesToServer();

  // --- window life cycle ---
  void OnOpen() override;
  void OnOpenComplete() override;
  void OnClose() override;

 protected:
  void MOnEnable() override;
  void MStart() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Listen(bool on);
  void OnTradeComplete(IMessage& message);
  void OnPetBuy(IMessage& message);
  void OnClothingBuy(IMessage& message);
  void OnPetClothingBuy(IMessage& message);
  void OnInventoryUpdate(Message& message);
  void WearBought(int32_t invId, bool pet);
  void BindButtons();
  static Engine::Routine TradeCleanupRoutine(Engine::Ref<UI_AvatarCustomizer> self);
  static Engine::Routine LashRoutine(Engine::Ref<UI_AvatarCustomizer> self);

  // Run-time state: a copied window starts without it.
  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    bool listening = false;
    bool buttonsBound = false;
  };

  std::shared_ptr<AvatarInfo> _avatarInfo;
  std::vector<std::pair<int32_t, std::shared_ptr<AvatarInfo>>> _avatarCopies;
  std::vector<std::pair<int32_t, std::shared_ptr<PetInfo>>> _petCopies;
  std::set<int32_t> _avatarColorChanges, _petColorChanges;
  int32_t _initialPetInvId = -1;
  bool _petChanged = false;
  Live live_;

  inline static Engine::Ref<UI_AvatarCustomizer> instance_;
};
