#pragma once
// The avatar view of one live-trade panel: the shown player's animal, built once from its record,
// idling under `itemParent`, playing the player's actions and showing their emotes in a bubble for
// 5 s; the layer of `itemParent` draws it for the UI. It hears the player's relayed nodes and emotes (tagged with their server user id) once the
// model is built. A viewer whose object name contains "_R" mirrors its bubble. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
class Transform;
class UILabel;
class UITexture;
}  // namespace Engine
class ActorBase;
class AvatarActionDef;
class AvatarEmoteDef;
class AvatarInfo;
class AvatarUpdateNodeMessage;
class ChatEmoteMessage;

class UI_Trade2_PlayerViewer : public ManagedBehaviour {
  KVRT_TYPE(UI_Trade2_PlayerViewer, ManagedBehaviour, "UI_Trade2_PlayerViewer")
  KVRT_MEMBERS(UI_Trade2_PlayerViewer)

 public:
  static constexpr const char* kActorTemplate = "87892";
  static constexpr float kEmoteSeconds = 5.0f;

  UI_Trade2_PlayerViewer() = default;
  UI_Trade2_PlayerViewer(const UI_Trade2_PlayerViewer& other);

  Engine::Ref<Engine::Transform> itemParent;
  Engine::Ref<Engine::UILabel> labelPlayerName;
  Engine::Ref<Engine::GameObject> emoteBubble;
  Engine::Ref<Engine::UITexture> emoteIcon;

  void Setup(const std::shared_ptr<AvatarInfo>& record, const std::string& name);
  void OnAvatarUpdate(AvatarUpdateNodeMessage& message);
  void OnShowEmote(ChatEmoteMessage& message);
  void ShowEmote(const std::string& emoteDefId);

  ActorBase* spawnedActor() const;
  int32_t cachedUserId() const { return _cachedUserId; }
  const std::shared_ptr<AvatarEmoteDef>& currentEmote() const { return _currentEmoteBubbleDef; }

 protected:
  void MOnDestroy() override;

 private:
  void OnBuilt(const std::shared_ptr<AvatarInfo>& record);
  void PlaceBubble();
  static Engine::Routine LoadAndShowEmoteBubble(Engine::Ref<UI_Trade2_PlayerViewer> self);

  Engine::Ref<ActorBase> _spawnedActor;
  int32_t _cachedUserId = -1;
  std::string _listenTag;
  std::shared_ptr<AvatarEmoteDef> _currentEmoteBubbleDef;
  std::shared_ptr<AvatarActionDef> _currentActionDef;
  Engine::Coroutine _emoteRoutine;
};
