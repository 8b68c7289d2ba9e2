#pragma once
// The preview popup of a mini-game ("UI_Popup_Minigame_Preview"), opened from the games list or
// the two-player list: the game's name, description and play label ("2566" from the games list,
// "69352" from the two-player list), a video button shown unless the movie reference is "-1",
// the news button, and play and close. Play from the games list runs the button's play (a direct
// load closes every window itself); from the two-player list the entry's play, then the games
// windows and the popup close. Closing one opened from the two-player list reopens that list.
// Its visual root hides while the news journal is open.
#include <string>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class RenderTexture;
class UILabel;
class UISprite;
class UITexture;
class VideoPlayer;
}  // namespace Engine
class MiniGameDef;
class UI_Btn_MiniGame;
class UI_Btn_TutorialVideo;
class UI_PVPGameItem;

class UI_Popup_Minigame_Preview : public KVRTWindow {
  KVRT_TYPE(UI_Popup_Minigame_Preview, KVRTWindow, "UI_Popup_Minigame_Preview")
  KVRT_MEMBERS(UI_Popup_Minigame_Preview)

 public:
  static constexpr const char* _windowId = "UI_Popup_Minigame_Preview";

  UI_Popup_Minigame_Preview() = default;
  UI_Popup_Minigame_Preview(const UI_Popup_Minigame_Preview& other);
  ~UI_Popup_Minigame_Preview() override;

  static UI_Popup_Minigame_Preview* instance() { return _instance.get(); }
  static void OpenWindow(UI_Btn_MiniGame* button);
  static void OpenWindow(UI_PVPGameItem* item);
  static void CloseWindow();

  Engine::Ref<UI_Btn_MiniGame> _miniGameButton;
  Engine::Ref<UI_PVPGameItem> _pvpMiniGame;
  bool isPVPGame = false;
  Engine::Ref<Engine::GameObject> _loading, _header, _body, groupWhatsNew, visualRoot;
  Engine::Ref<Engine::UISprite> _bg;
  Engine::Ref<Engine::UILabel> _nameLabel, _infoLabel, _playBtnLabel;
  Engine::Ref<UI_Btn_TutorialVideo> buttonHasVideo;
  Engine::Ref<Engine::VideoPlayer> _videoPlayer;
  Engine::Ref<Engine::UITexture> _screen;
  Engine::Ref<Engine::RenderTexture> _renderTexture;

  void Setup(UI_Btn_MiniGame* button);
  void Setup(UI_PVPGameItem* item);
  void SetTexts(const MiniGameDef& def);
  void PrepareVideo(const MiniGameDef& def);
  void ReformatPreview();
  void BtnClicked_Play();
  void BtnClicked_Close();
  void BtnCLicked_WhatsNew();

 protected:
  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void BindButtons();
  bool buttonsBound_ = false;
  inline static Engine::Ref<UI_Popup_Minigame_Preview> _instance;
};
