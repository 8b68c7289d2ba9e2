#pragma once
// The prize-box showcase (mini-game "74841", entered through RoomManager::LoadSuperBox): the
// prizes of the first box on offer fly out of the box onto the stand's slots, turn slowly, and a
// tap brings one forward and opens its item preview; the colour button steps every prize through
// its colour variants; with two boxes whose prize counts differ the interface switches the stand
// between them. Nothing is sent to the server.
//
// The prize list of a box: each "Items" prize def expanded into its prize objects, every object
// of quantity q > 0 listed q times; then the blueprints (`PotionDef`) moved to the front, then
// the prizes whose def name holds "token" moved in front of those (each move to index 0, so the
// last found leads). `GetPrizeCountWithBoxDef` sums the quantities of that expanded list (q × q
// for one object of quantity q). The arrangement of a box is the first display data linking its
// id, else the first whose name holds "Generic", else none (logged).
//
// Switching boxes shrinks the slots into the box for 0.2 s (id "spawn"), then fills them; only the
// last switch within that time takes effect. The exit asks "18169" (title "2696", "26672" /
// "2561"); only "btn_yes" cancels the deferred calls and tweens and leaves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/framework/MiniGameAudio.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"

class CoreAudioSource;
class IAPBoxDef;
class SuperBoxDisplayData;
class Touchable;
struct PrizeObject;

namespace Engine {
class Behaviour;
class GameObject;
class Material;
class PlayableDirector;
class Transform;
}  // namespace Engine

namespace MiniGames::SuperBox {

class SuperBoxItem;
class SuperBoxUIManager;

struct SuperBoxData : MiniGameDataOf<SuperBoxData> {
  KVRT_MEMBERS(SuperBoxData)
};

class SuperBoxAudio : public MiniGameAudio<SuperBoxAudio> {
  KVRT_TYPE(SuperBoxAudio, MiniGameAudioBase, "MiniGames.SuperBox.SuperBoxAudio")
  KVRT_MEMBERS(SuperBoxAudio)

 public:
  SuperBoxAudio() = default;
  SuperBoxAudio(const SuperBoxAudio& other) = default;

  Engine::Ref<CoreAudioSource> audioBox, audioMusic, audioBoxOpen, audioItemSelected;
  float _sceneTransitionTime = 0;

 protected:
  // The scene music stops and the music cross-fade shortens to 0.1 s; the destroy puts it back.
  void Start() override;
  void OnDestroy() override;
};

class SuperBoxGameManager : public MiniGames::MiniGameBase<SuperBoxGameManager, SuperBoxData> {
  KVRT_TYPE(SuperBoxGameManager, ::MiniGameBase, "MiniGames.SuperBox.SuperBoxGameManager")
  KVRT_MEMBERS(SuperBoxGameManager)

 public:
  SuperBoxGameManager() = default;
  SuperBoxGameManager(const SuperBoxGameManager& other);

  Engine::Ref<Engine::Transform> prizeParent;
  std::vector<Engine::Ref<Engine::Transform>> prizeParents;
  std::vector<Engine::Ref<SuperBoxDisplayData>> displayDataObjects;
  Engine::Ref<Engine::PlayableDirector> directorSuperBox;
  Engine::Ref<SuperBoxUIManager> uiManager;
  Engine::Ref<Engine::Behaviour> bloom, colorGrading;
  Engine::Ref<Touchable> touchableNoTap;
  Engine::Ref<Engine::GameObject> template2D;
  bool transitionItemOnTap = false;
  Engine::Ref<Engine::Material> customMaterial;
  Engine::Ref<Engine::Transform> boxOrigin;
  Engine::Ref<Engine::GameObject> groupFXBoxSpawn;
  bool TogglePrizesVisuals = false;

  const std::shared_ptr<IAPBoxDef>& CurrentDisplayedBox() const { return _currentDisplayedBox; }
  const std::shared_ptr<IAPBoxDef>& box() const { return _box; }
  const std::shared_ptr<IAPBoxDef>& boxSapphires() const { return _boxSapphires; }
  SuperBoxItem* currentItem() const { return _currentItem.get(); }
  const std::vector<Engine::Ref<SuperBoxItem>>& allItems() const { return _allItems; }
  int32_t superBoxColorListSize() const { return _superBoxColorListSize; }
  bool initalSetup() const { return _initalSetup; }

  void StartGame() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void ExitGame() override;
  void OnBackButtonPressed() { ExitGame(); }

  static std::vector<PrizeObject> GetPrizeObjectsWithBoxDef(const IAPBoxDef* box);
  static int32_t GetPrizeCountWithBoxDef(const IAPBoxDef* box);
  // The box's expanded prize objects listed one per unit and ordered (tokens, blueprints, rest).
  static std::vector<PrizeObject> ListPrizes(const std::vector<PrizeObject>& expanded);
  // The quantities of a listed box summed.
  static int32_t CountPrizes(const std::vector<PrizeObject>& listed);
  SuperBoxDisplayData* GetDisplayData(const IAPBoxDef* box) const;
  void SpawnPrizes(std::shared_ptr<IAPBoxDef> box);
  void SetupDisplayData();
  void SaveDisplayData();
  void OnItemTapped(SuperBoxItem* item);
  void ShowItemDetails(SuperBoxItem* item);
  void OnNoItemTapped(Touchable* touchable);
  void OnChangeSuperboxColor();
  void EnableFXForHQ();
  void GetMaxColors();

 private:
  void FillSlots(std::shared_ptr<IAPBoxDef> box, bool firstSpawn);
  void SpawnPrize(const PrizeObject& prize, size_t slot);
  void PushBackButton();

  SuperBoxDisplayData* _currentDisplayData = nullptr;
  bool _settingUpData = false;
  std::shared_ptr<IAPBoxDef> _box, _boxSapphires, _currentDisplayedBox;
  Engine::Ref<SuperBoxItem> _currentItem;
  std::vector<Engine::Ref<SuperBoxItem>> _allItems;
  int32_t _superBoxColorListSize = 1;
  bool _initalSetup = false;
};

}  // namespace MiniGames::SuperBox
