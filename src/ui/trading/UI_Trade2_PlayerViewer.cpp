/*
 * Shows a player's avatar inside the trade panel and plays that user's actions and emotes on it.
 * Setup creates the actor and places the emote bubble; once the actor is built, OnBuilt poses it
 * and subscribes to messages tagged with the owner's user id. Actions go straight to the actor,
 * while emotes run through a coroutine that loads the icon, shows the bubble for a while and hides
 * it again. The listen tag doubles as the registration flag, so MOnDestroy removes exactly what
 * was added.
 */
#include "ui/trading/UI_Trade2_PlayerViewer.h"

#include "actors/ActorBase.h"
#include "content/BundleEnums.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarUpdateMessage.h"
#include "net/replies/social/ChatMessages.h"
#include "net/requests/AvatarUpdateType.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"

// The actor, the listen tag and the running emote are not copied, so a clone builds its own actor
// and registers for itself.
UI_Trade2_PlayerViewer::UI_Trade2_PlayerViewer(const UI_Trade2_PlayerViewer& other)
    : ManagedBehaviour(other),
      itemParent(other.itemParent),
      labelPlayerName(other.labelPlayerName),
      emoteBubble(other.emoteBubble),
      emoteIcon(other.emoteIcon) {}

ActorBase* UI_Trade2_PlayerViewer::spawnedActor() const { return _spawnedActor.get(); }

void UI_Trade2_PlayerViewer::Setup(const std::shared_ptr<AvatarInfo>& record, const std::string& name) {
  // A viewer keeps its first actor: once it exists, further calls change neither the avatar nor
  // the name label.
  if (_spawnedActor) return;
  const Engine::Ref<UI_Trade2_PlayerViewer> self(this);
  ActorBase* actor = AvatarManager::CreateAvatarNow(kActorTemplate, record, Engine::Vector3::zero(),
                                                    Engine::Quaternion::identity(),
                                                    [self, record](ActorBase*) {
                                                      if (self) self->OnBuilt(record);
                                                    },
                                                    nullptr);
  // OnBuilt works on _spawnedActor, so it has an effect only when the callback comes after this
  // assignment.
  if (actor && !_spawnedActor) _spawnedActor = actor;
  if (labelPlayerName) labelPlayerName->text = name;
  PlaceBubble();
}

void UI_Trade2_PlayerViewer::PlaceBubble() {
  if (!emoteBubble || !emoteIcon) return;
  auto* bubble = emoteBubble->GetComponent<Engine::UIWidget>();
  if (bubble) emoteIcon->depth = bubble->depth;
  Engine::Transform* parent = emoteBubble->transform()->parent();
  const auto* frame = parent ? parent->gameObject()->GetComponent<Engine::UIWidget>() : nullptr;
  if (!frame) return;
  // Puts the bubble's centre where the icon fits into the frame's upper corner: a 400 by 600 frame
  // and a 100 by 100 icon give x = 200 - 50 = 150 and y = 300 - 50 = 250.
  int32_t x = frame->width / 2 - emoteIcon->width / 2;
  const int32_t y = frame->height / 2 - emoteIcon->height / 2;
  Engine::Transform* t = emoteBubble->transform();
  // Panels with "_R" in their name get the mirrored layout, so x becomes -150 in that example. The
  // flip negates the present scale, so a second run would turn it back; Setup's early return
  // prevents that once there is an actor.
  if (gameObject()->name().find("_R") != std::string::npos) {
    const Engine::Vector3 s = t->localScale();
    t->SetLocalScale(Engine::Vector3(-s.x, s.y, s.z));
    x = -x;
  }
  t->SetLocalPosition(Engine::Vector3(static_cast<float>(x), static_cast<float>(y), t->localPosition().z));
}

void UI_Trade2_PlayerViewer::OnBuilt(const std::shared_ptr<AvatarInfo>& record) {
  ActorBase* actor = _spawnedActor.get();
  if (!actor) return;
  Engine::Transform* body = actor->transform();
  // The parent comes first, because the position, scale and rotation below are local and count
  // from it.
  if (itemParent) body->SetParent(itemParent.get(), false);
  const auto def = record ? record->Def() : nullptr;
  // A missing record or def is logged and only skips the pose; layer, idle animation and listeners
  // still follow.
  if (!record) {
    Dbg::LogError("info is NULL");
  } else if (!def) {
    Dbg::LogError("info.def is NULL");
  } else {
    body->SetLocalPosition(def->uiPosition);
    body->SetLocalScale(Engine::Vector3::one() * def->uiScale);
    body->SetLocalRotation(Engine::Quaternion::Euler(def->uiRotation.x, def->uiRotation.y, def->uiRotation.z));
  }
  if (itemParent) SharedUtils::SetLayer(actor->gameObject(), itemParent->gameObject(), true);
  else Dbg::LogError("itemParent is NULL");
  actor->PlayAnim("World_Idle01", false);
  const auto owner = record ? record->userInfo() : nullptr;
  _cachedUserId = owner ? owner->sfsUserId() : -1;
  // A later build poses the actor again but must not register twice. The tag is kept as text, such
  // as "42" for user 42 or "-1" without an owner, so that removal uses the same value.
  if (!_listenTag.empty()) return;
  _listenTag = Invariant::ToString(_cachedUserId);
  CoreMessageManager::AddListener(NetworkEventID::OnAvatarUpdateNode, this, &UI_Trade2_PlayerViewer::OnAvatarUpdate,
                                  _listenTag);
  CoreMessageManager::AddListener(NetworkEventID::AvatarEmote, this, &UI_Trade2_PlayerViewer::OnShowEmote, _listenTag);
  Dbg::Log("#Trade# Viewer shows " + (owner ? owner->GetUserName(false) : std::string("???")));
}

void UI_Trade2_PlayerViewer::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  if (_listenTag.empty()) return;
  CoreMessageManager::RemoveListener(NetworkEventID::OnAvatarUpdateNode, this, &UI_Trade2_PlayerViewer::OnAvatarUpdate,
                                     _listenTag);
  CoreMessageManager::RemoveListener(NetworkEventID::AvatarEmote, this, &UI_Trade2_PlayerViewer::OnShowEmote,
                                     _listenTag);
  _listenTag.clear();
}

void UI_Trade2_PlayerViewer::OnAvatarUpdate(AvatarUpdateNodeMessage& message) {
  if (message.UpdateType != AvatarUpdateType::Action) return;
  const auto def = AvatarActionChartData::HasInstance()
                       ? AvatarActionChartData::GetDefWithDefID(message.ActionDefID, false)
                       : nullptr;
  ActorBase* actor = _spawnedActor.get();
  // Works as a toggle: the first message with an action starts it, and the same action again ends
  // it and returns to "Movement". An unknown def also ends whatever was playing. The comparison is
  // by pointer, so it relies on the chart handing out the same def object each time.
  if (!def || def == _currentActionDef) {
    _currentActionDef.reset();
    if (actor) actor->PlayAnim("Movement", false);
    return;
  }
  _currentActionDef = def;
  if (actor) actor->ShowAction(*def);
}

void UI_Trade2_PlayerViewer::OnShowEmote(ChatEmoteMessage& message) { ShowEmote(message.EmoteDefId); }

void UI_Trade2_PlayerViewer::ShowEmote(const std::string& emoteDefId) {
  _currentEmoteBubbleDef =
      AvatarEmoteChartData::HasInstance() ? AvatarEmoteChartData::GetDefWithDefID(emoteDefId, false) : nullptr;
  // A previous emote's routine must stop first, or its timer would hide the new bubble too early.
  if (_emoteRoutine.IsRunning()) StopCoroutine(_emoteRoutine);
  _emoteRoutine = StartCoroutine(LoadAndShowEmoteBubble(this));
}

// Takes a Ref instead of using this, since the viewer can be destroyed while the routine sleeps;
// the Ref is tested again after each wait before any member is used.
Engine::Routine UI_Trade2_PlayerViewer::LoadAndShowEmoteBubble(Engine::Ref<UI_Trade2_PlayerViewer> self) {
  co_yield nullptr;
  if (!self || !self->_currentEmoteBubbleDef) co_return;
  Engine::Ref<Engine::Sprite> loaded;
  if (CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance()) {
    Engine::Routine load = cache->GetCachedObject<Engine::Sprite>(
        self->_currentEmoteBubbleDef->bundleID, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
        [&loaded](Engine::Sprite* s) { loaded = s; });
    co_yield std::move(load);
  }
  if (!self || !self->_currentEmoteBubbleDef) co_return;
  // If nothing was loaded, the icon's texture is cleared, so the bubble does not show the previous
  // emote's picture.
  if (self->emoteIcon) self->emoteIcon->SetMainTexture(loaded ? loaded->texture() : nullptr);
  if (self->emoteBubble) self->emoteBubble->SetActive(true);
  co_yield Engine::WaitForSeconds{kEmoteSeconds};
  if (!self) co_return;
  if (self->emoteBubble) self->emoteBubble->SetActive(false);
  self->_currentEmoteBubbleDef.reset();
}

Engine::MemberTable UI_Trade2_PlayerViewer::MakeMemberTable() {
  using V = UI_Trade2_PlayerViewer;
  return Engine::MemberTableBuilder<V>("UI_Trade2_PlayerViewer")
      .Field("itemParent", &V::itemParent)
      .Field("labelPlayerName", &V::labelPlayerName)
      .Field("emoteBubble", &V::emoteBubble)
      .Field("emoteIcon", &V::emoteIcon)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Trade2_PlayerViewer);
