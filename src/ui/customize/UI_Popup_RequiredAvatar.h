#pragma once
// The required-animal popup ("UI_Popup_RequiredAvatar"): lists the animals allowed for what the
// player tried to enter (a treasure hunt, a party's level or a secret-area gate) and offers the
// animal window in purchase mode with those animals, returning the player there after a buy.
// One `Setup` fills it per opening; closing clears the subject and the rows. Ids without an
// avatar def give no row; the store button drops only existing defs that are not for sale now.
// Threads: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace Engine
class LevelDef;
class LevelGate;
class PartyDef;
class TreasureHuntDef;

class UI_Popup_RequiredAvatar : public KVRTWindow {
  KVRT_TYPE(UI_Popup_RequiredAvatar, KVRTWindow, "UI_Popup_RequiredAvatar")
  KVRT_MEMBERS(UI_Popup_RequiredAvatar)

 public:
  static constexpr const char* _windowId = "UI_Popup_RequiredAvatar";
  static constexpr const char* kPartyMessage = "30398";
  static constexpr const char* kNoAvatarText = "36123";
  static constexpr const char* kNoAvatarTitle = "36124";
  using Event = Engine::Delegate<void()>;

  UI_Popup_RequiredAvatar() = default;
  UI_Popup_RequiredAvatar(const UI_Popup_RequiredAvatar& other);

  // --- template ---
  Engine::Ref<Engine::UIGrid> gridAnimals;
  Engine::Ref<Engine::UIScrollView> scrollView;
  Engine::Ref<Engine::GameObject> requiredAvatarItem;
  Engine::Ref<Engine::UILabel> message, title;
  Engine::Ref<Engine::GameObject> groupShopButtons, groupOkButton, groupLoading;

  // --- subject ---
  std::shared_ptr<TreasureHuntDef> _treasureHuntDef;
  std::shared_ptr<PartyDef> _partyDef;
  std::shared_ptr<LevelDef> _partyLevelDef;
  Engine::Ref<LevelGate> _levelGate;

  // The event delegates are not used.
  void Setup(std::shared_ptr<TreasureHuntDef> hunt, Event* onEvent, const std::string& text);
  void Setup(std::shared_ptr<PartyDef> party, Event* onEvent);
  void Setup(LevelGate* gate);

  void BtnClicked_GotoStore();
  void BtnClicked_Cancel();
  void LoadPartyLevel();
  void ResetScroll();
  void Loading(bool on);
  void OnAvatarSelectionClose() {}

 protected:
  void OnClose() override;

 private:
  void SpawnRequiredAvatarItem(const std::string& iconDefID, const std::string& nameLocID);
  void SpawnRows(const std::vector<std::string>& avatarDefIDs);
  void FinishSetup();
  std::vector<std::string> StoreAvatarIDs();
  static Engine::Routine ResetScrollLater(Engine::Ref<UI_Popup_RequiredAvatar> self);
  static Engine::Routine HideLoadingOnceOpen(Engine::Ref<UI_Popup_RequiredAvatar> self);
};
