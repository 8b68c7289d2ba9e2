#pragma once
// The small HUD of a world game: the chat, emote and action buttons of the world and a social
// drawer that slides. Return opens the chat keyboard while the window manager has neither a
// window nor a popup open; a Russian device without Russian chat gets the "43032" notice
// instead. The drawer starts open; its button flips it, sliding `tween` to local y 0 (open) or
// -220 (closed) in 0.3 s (cubic in-out), its open and closed looks following when the slide ends.
#include "core/SingletonManagedBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class WorldGameUIManager : public SingletonManagedBehaviour<WorldGameUIManager> {
  KVRT_TYPE(WorldGameUIManager, SingletonManagedBehaviour<WorldGameUIManager>, "WorldGameUIManager")

 public:
  static constexpr float kDrawerClosedY = -220;
  static constexpr float kDrawerSlideSeconds = 0.3f;

  WorldGameUIManager() = default;
  WorldGameUIManager(const WorldGameUIManager& other) = default;

  Engine::Ref<Engine::GameObject> Group_HUD;
  Engine::Ref<Engine::GameObject> groupSocialClosed, groupSocialOpen;
  Engine::Ref<Engine::Transform> tween;
  // Close buttons of the actions and emotes windows while this screen hosts them.
  Engine::Ref<Engine::GameObject> Group_ActionsClose, Group_EmotesClose;
  bool _drawerOpen = true;

  void MUpdate() override;
  virtual void ShowHud();
  virtual void HideHud();

  void BtnClicked_Chat();
  void BtnClicked_ChatClose();
  void BtnClicked_Actions();
  void BtnClicked_ActionsClose();
  void BtnClicked_Emoticons();
  void BtnClicked_EmoticonsClose();
  void BtnClicked_BubbleChat();
  void BtnClicked_BubbleChatClose();
  void BtnClicked_SocialDrawer();
  void ToggleSocial(bool open);

 private:
  void ShowDrawerLooks();
};
