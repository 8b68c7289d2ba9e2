#pragma once
// The actor overlay, least form: the canvas every overlay sits under (static instance), the
// overlay of one actor (the actor it was given, its loading spinner on or off, the name-bar
// refreshes asked of it, counted, the bubbles asked of it in order in `bubbles`) and the loading
// spiral over an actor (on or off).
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"

class ActorBase;

class UI_Actor_Canvas : public SceneBehaviour {
  KVRT_TYPE(UI_Actor_Canvas, SceneBehaviour, "UI_Actor_Canvas")

 public:
  UI_Actor_Canvas() = default;
  UI_Actor_Canvas(const UI_Actor_Canvas& other) = default;
  static UI_Actor_Canvas* instance() { return instance_.get(); }

 protected:
  void Awake() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
  }

 private:
  inline static Engine::Ref<UI_Actor_Canvas> instance_;
};

class UI_Actor : public SceneBehaviour {
  KVRT_TYPE(UI_Actor, SceneBehaviour, "UI_Actor")

 public:
  UI_Actor() = default;
  UI_Actor(const UI_Actor& other) = default;
  void InitWithActor(ActorBase* shown) { actor = shown; }
  void EnableLoadingSpiral() { loadingSpiral = true; }
  void DisableLoadingSpiral() { loadingSpiral = false; }
  void RefreshNameBar() { ++nameBarRefreshes; }
  Engine::Ref<ActorBase> actor;
  bool loadingSpiral = false;
  int nameBarRefreshes = 0;

  // Each as "<what> <arguments>": "chat 17458", "emote 12 x", "hidechat", "hostpvp 40801" ...
  std::vector<std::string> bubbles;
  void ShowChat(const std::string& text) { bubbles.push_back("chat " + text); }
  void HideChatBubble() { bubbles.emplace_back("hidechat"); }
  void ShowHostPVPBubble(const std::string& miniGameDefId) { bubbles.push_back("hostpvp " + miniGameDefId); }
  void HideHostPVPBubble() { bubbles.emplace_back("hidehostpvp"); }
  void CloseHostPVP() { bubbles.emplace_back("closehostpvp"); }
  void ShowHostTradeBubble(const std::string& tradeItem) { bubbles.push_back("hosttrade " + tradeItem); }
  void HideHostTradeBubble() { bubbles.emplace_back("hidehosttrade"); }
  void ShowEmote(const std::string& emoteDefId, const std::string& data, bool localOnly) {
    bubbles.push_back("emote " + emoteDefId + (data.empty() ? "" : " " + data) + (localOnly ? " local" : ""));
  }
  void HideEmoteBubble() { bubbles.emplace_back("hideemote"); }
  void HidePersistentEmote() { bubbles.emplace_back("hidepersistentemote"); }
};

class UI_Actor_LoadingSpiral : public SceneBehaviour {
  KVRT_TYPE(UI_Actor_LoadingSpiral, SceneBehaviour, "UI_Actor_LoadingSpiral")

 public:
  UI_Actor_LoadingSpiral() = default;
  UI_Actor_LoadingSpiral(const UI_Actor_LoadingSpiral& other) = default;
  void SetActive(bool on) { active = on; }
  bool active = false;
};
