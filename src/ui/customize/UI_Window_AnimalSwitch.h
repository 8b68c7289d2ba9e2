#pragma once
// The customizer's switch panel: a paged grid of choice buttons listing the local player's
// animals (Avatar mode; the animal on the stage and the current one first) or pets (the pet
// modes; in `Pet` mode the stage's secondary pet is left out, in `Pet_Secondary` the primary,
// `Pet_Nurturing` lists all). A tapped entry goes to the customizer as the edited record; the
// camera moves to the top-right or pet view unless it is zoomed to a pet. The clothing window
// opens and closes it as its Switch menu; `instance` is the enabled panel.
//
// Replies are listened to from open to close, chosen once by the customizer's mode at opening
// (`_listenerMode`): "Network.pr", "Network.pb" and the expedition message in `Pet` and
// `Pet_Nurturing`; "Network.ak" and "Network.aa" in every other mode, `Pet_Secondary` included,
// so a pet recycled there does not rebuild the list (kept as it is). `BuildButtons` has no guard
// against a second build. Threads: main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/customize/UI_AvatarCustomizerModes.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Transform;
class UILabel;
}  // namespace Engine
class AvatarInfo;
class CoreAudioSource;
class IMessage;
class Message;
class PageSystemInfo;
class PetInfo;
class StoreManager2D;
class UI_Btn_AvatarSelect;

class UI_Window_AnimalSwitch : public KVRTWindow {
  KVRT_TYPE(UI_Window_AnimalSwitch, KVRTWindow, "UI_Window_AnimalSwitch")
  KVRT_MEMBERS(UI_Window_AnimalSwitch)

 public:
  using Mode = CustomizerMode;
  static UI_Window_AnimalSwitch* instance() { return instance_.get(); }

  UI_Window_AnimalSwitch();
  UI_Window_AnimalSwitch(const UI_Window_AnimalSwitch& other);
  ~UI_Window_AnimalSwitch() override;

  // --- template references ---
  std::shared_ptr<PageSystemInfo> pageSystemInfo;
  Engine::Ref<Engine::Transform> pageSystemParent;
  int32_t itemCountPerPage = 6;
  Engine::Ref<UI_Btn_AvatarSelect> selectTemplate;
  Engine::Ref<Engine::UILabel> labelInventoryCount;
  Engine::Ref<Engine::GameObject> groupLoading, groupOnOff, pageSystemFirstAvatar, pageSystemFirstPet;
  Engine::Ref<CoreAudioSource> panelCustomizeInSound;

  // --- the list ---
  void BuildButtons();
  void ClearButtons();
  const std::vector<Engine::Ref<UI_Btn_AvatarSelect>>& buttons() const { return _buttons; }
  int32_t builds = 0;  // finished builds

  // --- from the choice buttons ---
  void SetAvatar(const std::shared_ptr<AvatarInfo>& record);
  void SetPet(const std::shared_ptr<PetInfo>& record);
  void SetSelected(UI_Btn_AvatarSelect* button);
  void Loading(bool on);

  // --- buttons and replies ---
  void BtnClicked_AddAvatar();
  void BtnClicked_AddPet();
  // The store this panel opens for a new pet (the store behaviour on its object), or none.
  StoreManager2D* Store();
  void BtnClicked_RecycleItem() { RecycleItem(); }
  void BtnClicked_Close() { Close(false, true); }
  void RecycleItem();
  void UpdateInventoryCount();
  void OnRecycle(Message& message);
  static void ShowSwitchError();
  bool listening() const { return _registeredForListeners; }
  Mode listenerMode() const { return _listenerMode; }

  void OnOpen() override;
  void OnOpenComplete() override;
  void OnClose() override;
  void OnBackButton() override { Close(false, true); }

 protected:
  void MAwake() override;
  void MOnEnable() override;
  void MOnDestroy() override;
  void MUpdate() override;

 private:
  static Engine::Routine BuildRoutine(Engine::Ref<UI_Window_AnimalSwitch> self);
  void Listen(bool on, Mode mode);
  // The replies are their payloads ("Network.pr" a `PetRecycleMessage`, "Network.aa" an
  // `AvatarBuyMessage`...), none of them a plain `Message`.
  void OnPetRecycle(IMessage& message);
  void OnAvatarKill(IMessage& message);
  void OnListChanged(IMessage& message);
  void BindButtons();

  std::vector<Engine::Ref<UI_Btn_AvatarSelect>> _buttons;
  Engine::Ref<StoreManager2D> _storeManager;
  bool _registeredForListeners = false;
  Mode _listenerMode = Mode::None;
  bool _buttonsBound = false;

  inline static Engine::Ref<UI_Window_AnimalSwitch> instance_;
};
