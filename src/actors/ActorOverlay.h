#pragma once
// The overlay an actor shows above itself (name bar, chat, emote and host bubbles) and its loading
// spiral, as the actor makes and drives them without the overlay's classes. The HUD's overlays
// define these (ui/hud/UI_Actor.cpp).
#include <memory>
#include <string>

#include "engine/Object.h"

class ActorBase;
class AvatarEmoteDef;
class BaseDef;
class MiniGameDef;
class UI_Actor;
class UI_Actor_LoadingSpiral;
struct TradeItem;

struct ActorOverlay {
  // The overlay kept in `kept`, else one made from the window manager's template under the
  // overlay canvas, kept there and set up for the actor; null without the window manager or the
  // canvas, or when the template makes no clone (logged).
  static UI_Actor* Of(ActorBase& actor, Engine::Ref<UI_Actor>& kept);
  // Destroys the kept overlay's object, if any.
  static void Destroy(const Engine::Ref<UI_Actor>& kept);
  // The spiral kept in `kept`, else (while a HUD lives) one made from the window manager's loading
  // template below the actor and kept there; null when none.
  static UI_Actor_LoadingSpiral* SpiralOf(ActorBase& actor, Engine::Ref<UI_Actor_LoadingSpiral>& kept);
  // Shows or hides the kept spiral, if any.
  static void SetSpiralActive(const Engine::Ref<UI_Actor_LoadingSpiral>& kept, bool active);

  static void ShowChat(UI_Actor* overlay, const std::string& text);
  static void HideChat(UI_Actor* overlay);
  static void ShowHostPVP(UI_Actor* overlay, const std::shared_ptr<MiniGameDef>& def);
  static void HideHostPVP(UI_Actor* overlay);
  static void CloseHostPVP(UI_Actor* overlay);
  static void ShowHostTrade(UI_Actor* overlay, const std::shared_ptr<TradeItem>& listing,
                            const std::shared_ptr<BaseDef>& itemDef);
  static void HideHostTrade(UI_Actor* overlay);
  static void ShowEmote(UI_Actor* overlay, const std::shared_ptr<AvatarEmoteDef>& def, const std::string& data,
                        bool localOnly);
  static void HideEmote(UI_Actor* overlay);
  static void HidePersistentEmote(UI_Actor* overlay);
  static void RefreshNameBar(UI_Actor* overlay);
  static void DisableLoadingSpiral(UI_Actor* overlay);
};
