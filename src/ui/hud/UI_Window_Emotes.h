#pragma once
// The emotes window ("UI_Window_Emotes"): one button per emote of the special list "52414" (once
// the potion "51988" was used), the members' list "57582" (members) and the default list "18689",
// in that order. A press sends the emote to the room through the local avatar, plays the grow
// sound and closes the window; a picker's custom action gets the pressed button instead and the
// window stays open. From the HUD the buttons stand in rows of 6 at the bottom centre; from the
// open keyboard in two columns 240 above its background (500 while a role-play den window
// exists). A keyboard key that opened the window shows the menu-close icon until it is disabled.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Texture2D;
class Transform;
class UIGrid;
class UITexture;
class UIWidget;
}  // namespace Engine
class AvatarEmoteDef;
class CoreAudioSource;
class UI_Btn_Emoticon;
class UI_Keyboard_Key;
struct KeyboardKeyInfo;

class UI_Window_Emotes : public KVRTWindow {
  KVRT_TYPE(UI_Window_Emotes, KVRTWindow, "UI_Window_Emotes")
  KVRT_MEMBERS(UI_Window_Emotes)

 public:
  using CustomAction = std::function<void(UI_Btn_Emoticon*)>;
  enum class EmoteSet : int32_t { Default = 0, PHD = 1, MEMBER = 2 };
  static constexpr const char* _windowId = "UI_Window_Emotes";
  static constexpr const char* kSpecialEmotesPotion = "51988";
  static UI_Window_Emotes* instance() { return instance_.get(); }

  UI_Window_Emotes() = default;
  UI_Window_Emotes(const UI_Window_Emotes& other);
  ~UI_Window_Emotes() override;

  Engine::Ref<Engine::GameObject> buttonTemplate;  // carries a UI_Btn_Emoticon
  Engine::Ref<Engine::UIGrid> gridEmote;
  Engine::Ref<Engine::Transform> parentChatNotOpen;
  Engine::Ref<Engine::UIWidget> parentChatOpen;

  using KVRTWindow::Open;
  static void Open();
  static void OpenFromKeyboard(const KeyboardKeyInfo& key);
  static void OpenFromCustomSource(UI_Window_Emotes* window, CustomAction customAction);

  void Setup(CustomAction customAction);
  void SpawnEmotes();
  void SpawnEmote(const std::shared_ptr<AvatarEmoteDef>& def, EmoteSet set);
  void BtnClicked_Close() { Close(false, true); }
  UI_Keyboard_Key* keyboardKey() const { return _keyboardKey.get(); }

  void OnOpen() override;
  void OnClose() override;

 protected:
  void MOnDisable() override;
  void MOnDestroy() override;

 private:
  void RestoreKeyboardKey();
  void ShowCloseGroups(bool on);
  void PlaceGrid();

  inline static Engine::Ref<UI_Window_Emotes> instance_;
  Engine::Ref<UI_Keyboard_Key> _keyboardKey;
  CustomAction _customAction;
};

// One emote button: its picture loads from the def's bundle (the emote "56719" shows the image
// "56746" instead), its background is tinted by the set it was listed under.
class UI_Btn_Emoticon : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Emoticon, ManagedBehaviour, "UI_Btn_Emoticon")
  KVRT_MEMBERS(UI_Btn_Emoticon)

 public:
  UI_Btn_Emoticon() = default;
  UI_Btn_Emoticon(const UI_Btn_Emoticon& other);

  Engine::Ref<Engine::UITexture> textureEmote;
  Engine::Ref<Engine::GameObject> groupLoading;
  Engine::Ref<Engine::UIWidget> widgetEmoteBG;
  Engine::Ref<CoreAudioSource> chatBubbleGrowSound;

  void Setup(std::shared_ptr<AvatarEmoteDef> def, UI_Window_Emotes* window, UI_Window_Emotes::EmoteSet set,
             UI_Window_Emotes::CustomAction customAction);
  void SetBGColor(UI_Window_Emotes::EmoteSet set);
  void Emote();
  void Loading(bool on);
  const std::shared_ptr<AvatarEmoteDef>& Def() const { return _def; }
  UI_Window_Emotes::EmoteSet set() const { return set_; }

 protected:
  void MAwake() override;
  void MOnEnable() override;

 private:
  static Engine::Routine LoadPicture(Engine::Ref<UI_Btn_Emoticon> self);

  std::shared_ptr<AvatarEmoteDef> _def;
  UI_Window_Emotes::CustomAction _customAction;
  UI_Window_Emotes::EmoteSet set_ = UI_Window_Emotes::EmoteSet::Default;
};
