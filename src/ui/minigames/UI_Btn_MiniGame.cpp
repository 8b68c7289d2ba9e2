/*
 * Turns one mini-game def into a tile of the games grid and acts on its presses. `Setup` stores
 * the def, works out whether it is a duel, fills the icon, title and marks, and binds the child
 * buttons on its first run. The presses then read the stored def, so `Setup` has to come before
 * them; without a def, play and info do nothing. The info component keeps no def of its own and
 * asks the tile it refers to.
 */
#include "ui/minigames/UI_Btn_MiniGame.h"

#include <string>
#include <utility>

#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/LevelDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/WidgetKit.h"
#include "ui/minigames/UI_Popup_Minigame_Preview.h"
#include "ui/minigames/UI_Window_Games.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/SharedUtils.h"
#include "world/RoomManager.h"

namespace {

constexpr const char* kMiniGameBtnPetContest = "65428";
constexpr const char* kMiniGameBtnDuelList = "22007";

// Matches by object name, inactive children included, so buttons in a hidden group are bound too.
// Each button of that name gets its own copy of the action; a name that is not found binds
// nothing.
void BindMiniGameButton(Engine::GameObject* root, const char* name, std::function<void()> action) {
  for (Engine::UIButton* button : root->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == name) button->onClick.Add(action);
}

}  // namespace

Engine::MemberTable UI_Btn_MiniGame::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_MiniGame>("UI_Btn_MiniGame")
      .Field("texture", &UI_Btn_MiniGame::texture)
      .Field("label", &UI_Btn_MiniGame::label)
      .Field("groupOnOff", &UI_Btn_MiniGame::groupOnOff)
      .Field("groupWhatsNew", &UI_Btn_MiniGame::groupWhatsNew)
      .Field("starburst", &UI_Btn_MiniGame::starburst)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_MiniGame);

Engine::MemberTable UI_Btn_MiniGame_Info::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Btn_MiniGame_Info>("UI_Btn_MiniGame_Info")
      .Field("_miniGameBtn", &UI_Btn_MiniGame_Info::_miniGameBtn)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_MiniGame_Info);

// The def, the page item and `bound_` are not copied: a copy starts without a game and binds its
// own buttons in its first `Setup`, with handlers that refer to the copy.
UI_Btn_MiniGame::UI_Btn_MiniGame(const UI_Btn_MiniGame& other)
    : ManagedBehaviour(other),
      texture(other.texture),
      label(other.label),
      groupOnOff(other.groupOnOff),
      groupWhatsNew(other.groupWhatsNew),
      starburst(other.starburst),
      isPvp(other.isPvp) {}

UI_Btn_MiniGame::~UI_Btn_MiniGame() = default;

void UI_Btn_MiniGame::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  if (texture) texture->SetMainTexture(nullptr);
}

// Compares the `defID` of each def the duel list refers to, not the def pointers. A missing list
// makes no game a duel, and ids without a def are passed over.
bool UI_Btn_MiniGame::IsPvpGame(const MiniGameDef& def) {
  const auto list = ListChartData::GetDefWithDefID(kMiniGameBtnDuelList, false);
  if (!list) return false;
  for (const std::string& id : list->refs)
    if (const auto game = MiniGameChartData::GetDefWithDefID(id, false); game && game->defID == def.defID) return true;
  return false;
}

void UI_Btn_MiniGame::Setup(UI_PageSystemItem* item, std::shared_ptr<MiniGameDef> def, int32_t) {
  if (!def) return;
  pageSystemItem = item;
  miniGameDef_ = std::move(def);
  isPvp = IsPvpGame(*miniGameDef_);
  // A game without an image ("-1") keeps its icon and `groupOnOff` as the template has them.
  if (texture && BaseDef::isValidDefID(miniGameDef_->imageRef)) {
    // The callback holds a reference and checks it again, as the tile may be gone when the icon
    // arrives.
    SharedUtils::SetIconUsingImageDefID(miniGameDef_->imageRef, texture.get(), SharedUtils::EImageQuality::DeviceLow,
                                        [self = Engine::Ref<UI_Btn_MiniGame>(this)](Engine::Texture*) {
                                          if (self && self->groupOnOff) self->groupOnOff->SetActive(true);
                                        },
                                        false, true, true);
  }
  if (LocalizationChartData::GetCurrentLanguageAbbreviation() != "en") {
    if (label) {
      label->gameObject()->SetActive(true);
      label->text = LocalizationChartData::Get(miniGameDef_->localizedNameID);
    }
    if (texture) texture->transform()->SetLocalPosition({0, 25, 0});
  }
  if (groupWhatsNew) groupWhatsNew->SetActive(miniGameDef_->WhatsNewJournalDef() != nullptr);
  // Read once here, so the games window has to set the highlighted id before it creates the grid.
  if (starburst) starburst->SetActive(miniGameDef_->defID == UI_Window_Games::HighlightedMinigameDefId);
  // `Setup` may run again with another def. The handlers read `miniGameDef_` at the press, so they
  // need no rebinding; adding them twice would run play twice for one press.
  if (!bound_) {
    bound_ = true;
    const Engine::Ref<UI_Btn_MiniGame> self(this);
    BindMiniGameButton(gameObject(), "btn_PlayGame", [self] {
      if (self) self->BtnClicked_PlayGame();
    });
    BindMiniGameButton(gameObject(), "btn_Preview", [self] {
      if (self) self->BtnClicked_OpenPreview();
    });
  }
}

void UI_Btn_MiniGame::BtnClicked_PlayGame() {
  if (!miniGameDef_) return;
  Avatar_Local* avatar = Avatar_Local::instance();
  // Tested before the duel and lobby rules, so without a primary pet, or without a local avatar,
  // no route into the contest is tried.
  if (miniGameDef_->defID == kMiniGameBtnPetContest && !(avatar && avatar->ActivePetPrimary)) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::Get("57925"));
    return;
  }
  if (isPvp) {
    if (avatar) avatar->ShowHostPVP(miniGameDef_);
    KVRTWindowManager::CloseWindow(UI_Window_Games::_windowId, true, false);
    return;
  }
  const std::shared_ptr<LevelDef> lobby = miniGameDef_->LobbyLevel();
  if (!lobby) {
    SharedUtils::LoadMiniGame(miniGameDef_, {});
    return;
  }
  // For a player already in the lobby level the press has no effect.
  if (RoomManager::currentLevelID != lobby->defID) RoomManager::TeleportToLevel(lobby->defID, false);
}

void UI_Btn_MiniGame::BtnClicked_OpenPreview() { UI_Popup_Minigame_Preview::OpenWindow(this); }

void UI_Btn_MiniGame_Info::BtnClickedShowInfo() {
  UI_Btn_MiniGame* button = _miniGameBtn.get();
  if (!button || !button->miniGameDef()) return;
  std::string text = LocalizationChartData::Get(button->miniGameDef()->localizedInfoID);
  // A description that comes back as "-1" is replaced, so the popup shows a readable message
  // instead of the bare marker.
  if (text == "-1") text = "ERROR: No info. Make sure to hook up the LocalizedInfoID field in deZavavo.";
  KVRTWindowManager::QueuePopupOK(text);
}

void UI_Btn_MiniGame_Info::MAwake() {
  ManagedBehaviour::MAwake();
  // Looks only at the component's own object, not its children; without a button there, nothing is
  // bound.
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>())
    button->onClick.Add([self = Engine::Ref<UI_Btn_MiniGame_Info>(this)] {
      if (self) self->BtnClickedShowInfo();
    });
}
