#pragma once
// A mini-game of the games list: its icon (shown with `groupOnOff` once loaded), its title in
// languages other than English (the icon then moves to y 25), the news and highlight marks, and
// two actions. Play, first rule that applies: the pet fashion contest "65428" needs an active
// primary pet (else only the popup "57925"); a two-player duel (list "22007") is hosted by the
// local avatar and the games window closes; a game without a lobby level loads at once; one with
// a lobby level moves the player there unless already in it. `UI_Btn_MiniGame_Info` shows the
// game's description in a popup.
#include <cstdint>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

namespace Engine {
class GameObject;
class UILabel;
class UITexture;
}  // namespace Engine
class MiniGameDef;
class UI_PageSystemItem;

class UI_Btn_MiniGame : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_MiniGame, ManagedBehaviour, "UI_Btn_MiniGame")
  KVRT_MEMBERS(UI_Btn_MiniGame)

 public:
  UI_Btn_MiniGame() = default;
  UI_Btn_MiniGame(const UI_Btn_MiniGame& other);
  ~UI_Btn_MiniGame() override;

  Engine::Ref<Engine::UITexture> texture;
  Engine::Ref<Engine::UILabel> label;
  Engine::Ref<Engine::GameObject> groupOnOff, groupWhatsNew, starburst;
  bool isPvp = false;
  UI_PageSystemItem* pageSystemItem = nullptr;

  const std::shared_ptr<MiniGameDef>& miniGameDef() const { return miniGameDef_; }
  // A null def leaves the button untouched.
  void Setup(UI_PageSystemItem* item, std::shared_ptr<MiniGameDef> def, int32_t index);
  static bool IsPvpGame(const MiniGameDef& def);
  void BtnClicked_PlayGame();
  void BtnClicked_OpenPreview();

 protected:
  void MOnDestroy() override;

 private:
  std::shared_ptr<MiniGameDef> miniGameDef_;
  bool bound_ = false;
};

class UI_Btn_MiniGame_Info : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_MiniGame_Info, ManagedBehaviour, "UI_Btn_MiniGame_Info")
  KVRT_MEMBERS(UI_Btn_MiniGame_Info)

 public:
  UI_Btn_MiniGame_Info() = default;
  UI_Btn_MiniGame_Info(const UI_Btn_MiniGame_Info& other) : ManagedBehaviour(other), _miniGameBtn(other._miniGameBtn) {}

  Engine::Ref<UI_Btn_MiniGame> _miniGameBtn;
  void BtnClickedShowInfo();

 protected:
  // The button on its object shows the description.
  void MAwake() override;
};
