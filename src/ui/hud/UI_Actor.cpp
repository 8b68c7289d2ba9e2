/*
 * Runs the display that floats over an actor: its name bar, its chat, thought, emote and host
 * bubbles, and the persistent emote model hung on its body. ActorOverlay::Of clones the overlay
 * under the one UI_Actor_Canvas and calls InitWithActor, which subscribes to messages and starts a
 * coroutine that waits for the actor's user info. Messages and the ActorOverlay hooks then switch
 * states through the SetCurrent...State setters, while Step counts timers down, projects the
 * actor's node to the screen and fades the name bar. Loading runs in coroutines that hold a Ref to
 * the overlay and test it again after waiting, since overlay and actor can vanish meanwhile.
 */
#include "ui/hud/UI_Actor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorOverlay.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/CoreLoadingManager.h"
#include "core/CorePlatformManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/LCR.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/NameBadgeChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/Audio.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/CanvasLayout.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "model/ActorInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfoMe.h"
#include "net/ChatXtHandler.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/ads/LevelUpdateMessage.h"
#include "net/replies/social/ChatMessages.h"
#include "net/replies/social/PackMessages.h"
#include "net/requests/MinigameXtHandler.h"
#include "social/BuddyManager.h"
#include "social/PackManager.h"
#include "model/PackMemberInfo.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableDef.h"
#include "core/audio/CoreAudioSource.h"
#include "ui/framework/IHud.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/HudLevelObjects.h"
#include "ui/hud/UI_HUD.h"
#include "ui/hud/UI_NameBadge.h"
#include "ui/framework/UIUtils.h"
#include "ui/input/TouchManager.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/gifts/UI_Window_DailyGifts.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/UI_UserInput.h"
#include "ui/inventory/UI_Window_Crafting.h"
#include "ui/inventory/UI_Window_UserXP.h"
#include "ui/journey/UI_Window_Map3D.h"
#include "ui/microgames/UI_Window_LightRayGame.h"
#include "ui/microgames/UI_Window_ScarePackageStage.h"
#include "ui/microgames/UI_Window_ZudareziveraGiftCalendar.h"
#include "ui/pets/UI_Window_PetStation.h"
#include "ui/pets/UI_Window_WishBuilder.h"
#include "ui/social/UI_BuddyCard.h"
#include "ui/social/UI_Window_SecurityStation.h"
#include "ui/trading/UI_Window_Trade_Request.h"
#include "dens/DenAccessoryBehaviour_MyAnimal.h"
#include "dens/InteractableEmote.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "content/CoreBundleManager.h"
#include "actors/Actor_Pet.h"
#include "engine/Collider.h"
#include "world/EdibleEmote.h"
#include "world/Touchable.h"
#include "core/CoreSceneBehaviourExtensions.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace {

// Compared, once localized, with incoming chat: a line equal to this text marks typing and is not
// treated as speech.
constexpr const char* kEllipsisText = "17458";
constexpr const char* kOpenCaption = "2577";
constexpr const char* kSelectedBar = "17722";
constexpr const char* kHideTagsAbove = "69950";
constexpr const char* kLargeTags = "77010";
constexpr const char* kSmallTags = "77011";
constexpr const char* kPhantomDimension = "52025";
constexpr const char* kHostGameTitle = "27647";
// Shown exactly as written, whereas the hosted game title is an id that goes through
// LocalizedString.
constexpr const char* kHostTradeTitle = "Trade Me!";
constexpr const char* kCannotTradeText = "34788";
constexpr const char* kCannotTradeTitle = "17640";
constexpr const char* kReplyCaption = "2593";
constexpr const char* kReplyGlobal = "69454";
constexpr const char* kFleeceNpc = "81128";
constexpr const char* kCottonCandy = "37896";
constexpr const char* kEatAction = "18637";
constexpr float kBubbleSeconds = 8;
// Used as a plain distance, not a squared one: up to 8 units from the camera a name bar is fully
// opaque, and from there it fades towards kFar.
constexpr float kNearSqr = 8;
// Serves both as the zero end of the name bar fade and, squared, as the cut-off distance for whole
// overlays in terrain mode.
constexpr float kFar = 30;
// At or below this level Step throttles its updates, name bars switch on and off without a fade,
// and chat plays no animation.
constexpr int32_t kLowQuality = 10;

Engine::GameObject* ObjectOf(const Engine::Component* c) { return c ? c->gameObject() : nullptr; }

// Compares with activeSelf first, so calling this every frame costs no repeated activation. A null
// object is ignored, which lets callers pass optional widgets straight in.
void SetObjectActive(Engine::GameObject* object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}
void SetObjectActive(const Engine::Component* c, bool on) { SetObjectActive(ObjectOf(c), on); }

Engine::Color Rgb(int r, int g, int b) { return SharedUtils::SetColor(r, g, b); }

// Yields six upper-case digits for a rich-text colour tag. Clamping keeps each channel within two
// digits, so the text and its terminator take 7 of the 8 bytes; a channel of 0.5 becomes 127.5,
// rounds to 128 and prints as 80.
std::string HexRgb(Engine::Color c) {
  char buf[8];
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return buf;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern would match at every position, so it is turned away before the search.
  if (from.empty()) return;
  // The search resumes behind the inserted text. ApplyMention replaces a name with markup that
  // contains the same name, and searching from the old position would find it again without end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string WithoutSpaces(std::string text) {
  // std::remove only moves the kept characters forward; erase then cuts the leftover tail.
  // Mentions use names in this form, so a name of several words stays one unbroken word after the
  // @.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The tolerance grows with the values: at a squared distance of 400 it is 0.0004. The tiny
// constant keeps the strict comparison true for two zeros, where the relative part would be 0.
bool NearlyEqual(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8);
}

// Options of a shared emote; unreadable data reads as none.
std::optional<SharedEmoteOptions> ReadOptions(const std::string& data) {
  // Emotes without extra data are an ordinary case, so they return here and do not go through the
  // parser's exception path.
  if (data.empty()) return std::nullopt;
  try {
    return SharedEmoteOptions::FromJson(data);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string LocalizedName(const std::string& defId) { return ItemDefs::LocalizedString(defId); }

// A box touch area and a touch target (not rotatable, on the store-accessory touch layer) on a
// piece of a persistent emote.
constexpr const char* kEmoteTouchLayer = "34325";
// Looks for an existing collider and touch component before adding one, so preparing the same
// piece twice leaves a single copy of each. Null is accepted and does nothing.
void MakeTappable(Engine::GameObject* piece) {
  if (!piece) return;
  auto* box = piece->GetComponent<Engine::BoxCollider>();
  if (!box) box = piece->AddComponent<Engine::BoxCollider>();
  auto* touch = piece->GetComponent<Touchable>();
  if (!touch) touch = piece->AddComponent<Touchable>();
  touch->isTappable = true;
  touch->isRotatable = false;
  touch->SetUsesTouchLayerID(kEmoteTouchLayer);
}

// Returns the component already on the object or adds it. The object is dereferenced directly, so
// callers must pass a real one.
template <typename T>
T* EnsureEmotePart(Engine::GameObject* object) {
  T* found = object->GetComponent<T>();
  return found ? found : object->AddComponent<T>();
}

}  // namespace

// --- the canvas ---

Engine::MemberTable UI_Actor_Canvas::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Actor_Canvas>("UI_Actor_Canvas")
      .Field("customCamera", &UI_Actor_Canvas::customCamera)
      .Field("canvasScaler", &UI_Actor_Canvas::canvasScaler)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Actor_Canvas);

// Looked up on first use and then kept. The result is null while the object has no Canvas
// component, and callers test for that.
Engine::Canvas* UI_Actor_Canvas::canvas() {
  if (!_canvas) _canvas = GetComponent<Engine::Canvas>();
  return _canvas.get();
}

// The canvas that woke last becomes the shared instance which the overlays, the camera choice and
// the scaler update go through.
void UI_Actor_Canvas::Awake() { instance_ = this; }

void UI_Actor_Canvas::OnDisable() {
  // Clears the shared pointer only if it still refers to this canvas, so an old canvas going away
  // after its replacement woke does not wipe out the new one.
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_Actor_Canvas::Start() {
  // Remembers the camera the canvas came with, so that Step can return to it once customCamera is
  // no longer set.
  if (Engine::Canvas* c = canvas()) _defaultWorldCamera = c->worldCamera;
  _defaultCamSet = true;
  if (!canvasScaler) canvasScaler = GetComponent<Engine::CanvasScaler>();
}

// Changes only the reference height and keeps the width. A larger height means more canvas units
// per screen, so InitRoutine uses it to apply the player's choice of small or large name tags.
void UI_Actor_Canvas::UpdateCanvasScalerResY(float height) {
  UI_Actor_Canvas* self = instance();
  if (!self || !self->canvasScaler) return;
  self->canvasScaler->referenceResolution = {self->canvasScaler->referenceResolution.x, height};
}

// Decides whether a full-screen activity should cover the overlays. Most windows count as soon as
// they exist, but the pet station and crafting windows count only while zoomed or zooming, so
// overlays stay visible around them otherwise.
bool UI_Actor_Canvas::ShouldHideCanvas() {
  if (UI_HUD* hud = UI_HUD::instance(); hud && (hud->petStationZooming() || hud->PrizePalOpeningLocal())) return true;
  if (UI_Window_DailyGifts::exists || UI_Window_Map3D::exists || UI_Window_ZudareziveraGiftCalendar::exists) return true;
  if (UI_Window_PetStation::exists && (UI_Window_PetStation::stationZoomed || UI_Window_PetStation::stationZooming))
    return true;
  if (UI_Window_Crafting::exists && (UI_Window_Crafting::gameZoomed || UI_Window_Crafting::gameZooming)) return true;
  if (UI_Window_LightRayGame::exists || UI_Window_WishBuilder::exists || UI_Window_ScarePackageStage::exists) return true;
  if (HudLevelObjects::IceCavernEventInProgress()) return true;
  return UI_AvatarCustomizer::instance() != nullptr;
}

// Swaps neighbours only when the comparison is strictly positive, so overlays of equal depth keep
// their order and do not flicker past each other. The input is the current sibling order, normally
// almost sorted, which this method handles in few steps.
void UI_Actor_Canvas::InsertionSort(std::vector<UI_Actor*>& list, const std::function<int(UI_Actor*, UI_Actor*)>& compare) {
  if (list.empty() || !compare) return;
  for (size_t i = 1; i < list.size(); ++i)
    for (size_t j = i; j > 0 && compare(list[j - 1], list[j]) > 0; --j) std::swap(list[j - 1], list[j]);
}

// Camera choice and visibility are applied on every call; the reordering of the overlays below
// runs at most four times a second.
void UI_Actor_Canvas::Step() {
  if (Engine::Canvas* c = canvas()) {
    c->worldCamera = customCamera ? customCamera : _defaultWorldCamera;
    c->SetEnabled(!ShouldHideCanvas());
  }
  const float now = Engine::Time::realtimeSinceStartup();
  // A negative last time means no pass has run yet, so the first call goes straight on to sorting.
  if (_lastUpdateTime >= 0 && now - _lastUpdateTime < 0.25f) return;
  _lastUpdateTime = now;
  Avatar_Local* local = Avatar_Local::instance();
  UI_Actor* localOverlay = local && local->usesActorUI ? local->ActorUI() : nullptr;
  // Without a local overlay there is nothing to bring to the end of the order, and with fewer than
  // two children there is nothing to sort.
  if (!localOverlay || transform()->childCount() < 2) return;
  _childList.clear();
  for (int i = 0; i < transform()->childCount(); ++i)
    if (UI_Actor* overlay = transform()->GetChild(i)->gameObject()->GetComponent<UI_Actor>(); overlay && overlay != localOverlay)
      _childList.push_back(overlay);
  // Sorts by descending z, since CompareUIActor swaps its operands: for z values 3 and 7, the 7 is
  // compared with the 3, gives 1, and the two change places. The local player's overlay is left
  // out here and appended afterwards, so it ends up last whatever its depth.
  InsertionSort(_childList, &UI_Actor::CompareUIActor);
  _childList.push_back(localOverlay);
  // Moving each overlay to the end in list order reproduces the whole list as sibling order. The
  // step is skipped while the order is unchanged, and the previous list is only compared by
  // address, so pointers in it to overlays destroyed since are not followed.
  if (_childList != _lastChildList)
    for (UI_Actor* overlay : _childList) overlay->transform()->SetAsLastSibling();
  _lastChildList = _childList;
}

// --- the overlay ---

Engine::MemberTable UI_Actor::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Actor>("UI_Actor")
      .Field("root", &UI_Actor::root)
      .Field("_atNameColor", &UI_Actor::_atNameColor)
      .Field("_atBGColor", &UI_Actor::_atBGColor)
      .Field("_useAtBGColor", &UI_Actor::_useAtBGColor)
      .Field("nameBadge", &UI_Actor::nameBadge)
      .Field("nameBarPanelTrans", &UI_Actor::nameBarPanelTrans)
      .Field("nameBarTrans", &UI_Actor::nameBarTrans)
      .Field("nameBarCanvasGroup", &UI_Actor::nameBarCanvasGroup)
      .Field("chatBubbleTrans", &UI_Actor::chatBubbleTrans)
      .Field("chatBubbleBG", &UI_Actor::chatBubbleBG)
      .Field("chatBubbleChatText", &UI_Actor::chatBubbleChatText)
      .Field("chatBubbleTitleText", &UI_Actor::chatBubbleTitleText)
      .Field("chatBubbleChatTextLayout", &UI_Actor::chatBubbleChatTextLayout)
      .Field("thoughtBubbleTrans", &UI_Actor::thoughtBubbleTrans)
      .Field("thoughtBubbleChatText", &UI_Actor::thoughtBubbleChatText)
      .Field("emoteBubbleTrans", &UI_Actor::emoteBubbleTrans)
      .Field("emoteBubbleIcon", &UI_Actor::emoteBubbleIcon)
      .Field("hostCloseButtonTrans", &UI_Actor::hostCloseButtonTrans)
      .Field("hostAcceptButtonTrans", &UI_Actor::hostAcceptButtonTrans)
      .Field("hostIcon", &UI_Actor::hostIcon)
      .Field("modelParent", &UI_Actor::modelParent)
      .Field("tweenChatBubble", &UI_Actor::tweenChatBubble)
      .Field("loadingSpiralTrans", &UI_Actor::loadingSpiralTrans)
      .Field("namebarScaleTweenTime", &UI_Actor::namebarScaleTweenTime)
      .Field("namebarMinScale", &UI_Actor::namebarMinScale)
      .Field("namebarMaxScale", &UI_Actor::namebarMaxScale)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Actor);

// Copies the widget references, sprites and tuning values only. The actor, the bubble and name bar
// states, timers and listener registration start from their defaults, so a copy shows nobody until
// InitWithActor and does not try to unregister listeners it never added. A new widget field must
// be added to this list or copies will lack it.
UI_Actor::UI_Actor(const UI_Actor& other)
    : ManagedBehaviour(other), root(other.root), _atNameColor(other._atNameColor), _atBGColor(other._atBGColor),
      _useAtBGColor(other._useAtBGColor), clickSound(other.clickSound), nameBadge(other.nameBadge),
      nameBarPanelTrans(other.nameBarPanelTrans), nameBarTrans(other.nameBarTrans),
      nameBarCanvasGroup(other.nameBarCanvasGroup), chatBubbleTrans(other.chatBubbleTrans),
      chatBubbleBG(other.chatBubbleBG), chatBubbleChatText(other.chatBubbleChatText),
      chatBubbleTitleText(other.chatBubbleTitleText), chatBubbleChatTextLayout(other.chatBubbleChatTextLayout),
      _replyButtonTrans(other._replyButtonTrans), _replyButtonGObj(other._replyButtonGObj),
      _replyButtonTween(other._replyButtonTween), _replyButtonText(other._replyButtonText),
      thoughtBubbleTrans(other.thoughtBubbleTrans), thoughtBubbleChatText(other.thoughtBubbleChatText),
      emoteBubbleTrans(other.emoteBubbleTrans), emoteBubbleIcon(other.emoteBubbleIcon),
      hostCloseButtonTrans(other.hostCloseButtonTrans), hostAcceptButtonTrans(other.hostAcceptButtonTrans),
      hostIcon(other.hostIcon), modelParent(other.modelParent), spriteTradeIcon(other.spriteTradeIcon),
      spriteChatBubbleUsername(other.spriteChatBubbleUsername), spriteChatBubble(other.spriteChatBubble),
      tradeItemTextureTarget(other.tradeItemTextureTarget), tradeItemImage(other.tradeItemImage),
      tweenChatBubble(other.tweenChatBubble), rectOffscreenTag(other.rectOffscreenTag),
      imageOffscreenTagAvatarIcon(other.imageOffscreenTagAvatarIcon),
      canvasGroupOffscreenTag(other.canvasGroupOffscreenTag), groupNPCButtonYes(other.groupNPCButtonYes),
      groupNPCButtonNo(other.groupNPCButtonNo), textNPCButtonYes(other.textNPCButtonYes),
      textNPCButtonNo(other.textNPCButtonNo), loadingSpiralTrans(other.loadingSpiralTrans),
      namebarScaleTweenTime(other.namebarScaleTweenTime), namebarMinScale(other.namebarMinScale),
      namebarMaxScale(other.namebarMaxScale) {}

// Covers an overlay that is deleted without MOnDestroy having run; after MOnDestroy the flag is
// already false and nothing is removed twice.
UI_Actor::~UI_Actor() {
  if (_registeredForListeners) RegisterListeners(false);
}

int32_t UI_Actor::Quality() const {
  // A deviceQuality function, when one is set, takes the place of the platform's own rating.
  return deviceQuality ? deviceQuality() : static_cast<int32_t>(CorePlatformManager::DeviceQuality());
}

// Positions in screen pixels are divided by this to get canvas units. A missing canvas or a factor
// of zero or less gives 1, so the division stays defined.
float UI_Actor::CanvasScale() const {
  UI_Actor_Canvas* canvas = UI_Actor_Canvas::instance();
  Engine::Canvas* c = canvas ? canvas->canvas() : nullptr;
  const float f = c ? c->scaleFactor() : 1.0f;
  return f > 0 ? f : 1.0f;
}

// Binds the overlay to its actor. The local flag and both listener tags must be settled before
// RegisterListeners runs, because it reads them; a null actor leaves the overlay hidden and
// without listeners.
void UI_Actor::InitWithActor(ActorBase* shown) {
  _actor = shown;
  _actorMesh = shown ? shown->Mesh() : nullptr;
  _isMyAnimal = _actorMesh && _actorMesh->GetComponentInParent<DenAccessoryBehaviour_MyAnimal>() != nullptr;
  // Three states are enough to hide every bubble, because the ellipsis and host states share the
  // chat bubble's object.
  for (BubbleState s : {BubbleState::Chat, BubbleState::Thought, BubbleState::Emote})
    SetObjectActive(GetBubbleTransform(s), false);
  SetObjectActive(loadingSpiralTrans.get(), false);
  SetObjectActive(nameBarTrans.get(), false);
  std::shared_ptr<UserInfo> user = shown ? shown->userInfo : nullptr;
  // Decided once, by user name, and used from then on to choose colours, host buttons and who may
  // talk to the server.
  _isLocal = user && user->userName() == UserInfo::Me::UserName();
  hideNameTagsGlobalBool = GlobalChartData::GetBoolWithDefID(kHideTagsAbove);
  // Pets take no chat, buddy or pack messages, so they are left unregistered and the flag stays
  // false for the clean-up.
  if (shown && !dynamic_cast<Actor_Pet*>(shown)) {
    _listenerTag = std::to_string(CachedSFSUserID());
    _userTag = user ? user->userName() : std::string();
    _registeredForListeners = true;
    RegisterListeners(true);
  }
  // The coroutine runs on this object, hence the test that it is active. ActorOverlay::Of attaches
  // the clone to the canvas before calling here for that reason.
  if (gameObject() && gameObject()->activeInHierarchy()) StartCoroutine(InitRoutine(this));
}

// Adding and removing go through the same list, so a new message needs a single line here. Removal
// passes the same tags as registration did, which is why _listenerTag, _userTag and _isLocal must
// not change in between.
void UI_Actor::RegisterListeners(bool add) {
  using M = CoreMessageManager;
  auto bind = [&](std::string_view key, void (UI_Actor::*fn)(Message&), const std::string& tag) {
    if (add)
      M::AddListener(key, this, fn, tag);
    else
      M::RemoveListener(key, this, fn, tag);
  };
  // Chat is filtered by the numeric server id, while the member, rename and level messages below
  // are filtered by user name.
  bind(NetworkEventID::ChatTyped, &UI_Actor::OnChatTypedResponse, _listenerTag);
  bind(NetworkEventID::ChatBubble, &UI_Actor::OnChatBubbleResponse, _listenerTag);
  bind("OnBuddyAdded", &UI_Actor::OnNameBarRefresh, "");
  bind("OnBuddyRemoved", &UI_Actor::OnNameBarRefresh, "");
  bind(NetworkEventID::OnUserVarSet, &UI_Actor::OnNameBarRefresh, "");
  bind(NetworkEventID::OnPromoteToMember, &UI_Actor::OnMemberPromotion, _userTag);
  bind(NetworkEventID::OnAvatarRename, &UI_Actor::OnRename, _userTag);
  bind(NetworkEventID::OnPackPointUpdate, &UI_Actor::OnPackPointUpdate, "");
  bind(NetworkEventID::OnPackCrestChange, &UI_Actor::OnPackCrestChange, "");
  bind("Network.#pk", &UI_Actor::OnPackChange, "");
  bind("Network.#pl", &UI_Actor::OnPackChange, "");
  bind("Network.a#", &UI_Actor::OnPackChange, _userTag);
  bind(NetworkEventID::OnLevelUpdate, &UI_Actor::OnPackPointLevelUpdate, _userTag);
  // Joining a pack matters only to the player's own bar, so other overlays do not listen for it.
  if (_isLocal) bind("Network.#pj", &UI_Actor::OnPackJoin, "");
}

void UI_Actor::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  if (_registeredForListeners) RegisterListeners(false);
  // Tells the destructor that the listeners are already gone.
  _registeredForListeners = false;
}

// Static with a Ref instead of a plain this, because the overlay can be destroyed while the loop
// waits for the actor's user info. The name bar can be built only after that info exists.
Engine::Routine UI_Actor::InitRoutine(Engine::Ref<UI_Actor> self) {
  while (self && !(self->_actor && self->_actor->userInfo)) co_yield nullptr;
  if (!self) co_return;
  ActorBase* shown = self->_actor.get();
  // Pets, and actors that opt out, keep their bubbles but get no name bar.
  if (dynamic_cast<Actor_Pet*>(shown) || !shown->usesActorUINamebar) {
    self->SetCurrentNameBarState(NameBarState::Off);
    co_return;
  }
  // Each initialised overlay applies the setting again to the shared canvas, so the reference
  // height follows the tag size chosen at that moment.
  if (UI_Actor_Canvas::instance())
    UI_Actor_Canvas::UpdateCanvasScalerResY(
        GlobalChartData::GetFloatWithDefID(UserInfo::Me::SmallNametags() ? kSmallTags : kLargeTags));
  self->SetupNameBadge();
  // The bar is switched on only from Off, so a state that was set while the coroutine waited is
  // kept.
  if (self->_currentNameBarState == NameBarState::Off) self->EnableNameBar();
  Dbg::Log("#Overlay# name bar of " + shown->gameObject()->name() + ": " +
           (self->nameBadge ? self->nameBadge->BarLabel() : std::string()));
}

// --- states ---

void UI_Actor::SetCurrentUIActorVisibilityState(UIActorVisibilityState state) {
  // Returning on an unchanged state lets Step call this every frame and touch the root object only
  // at a transition.
  if (state == _currentUIActorVisibilityState) return;
  _currentUIActorVisibilityState = state;
  SetObjectActive(root.get(), state == UIActorVisibilityState::Visible);
}

void UI_Actor::SetCurrentNameBarState(NameBarState state) {
  if (state == _currentNameBarState) return;
  _currentNameBarState = state;
  // The player's wish to hide name tags wins over the state, so the state can be Standard while
  // the bar is off. RefreshNameBar applies the same setting again later, without a change of
  // state.
  SetObjectActive(nameBarTrans.get(), state != NameBarState::Off && !UserInfo::Me::HideNametags());
}

void UI_Actor::SetCurrentLoadingSpiralState(LoadingSpiralState state) {
  if (state == _currentLoadingSpiralState) return;
  _currentLoadingSpiralState = state;
  SetObjectActive(loadingSpiralTrans.get(), state == LoadingSpiralState::CreatingAvatar);
}

// Maps the states to three objects. Chat, ellipsis and the host states fall to the default and
// share the chat bubble, which is why moving between them swaps widgets inside it and does not
// hide and pop it again.
Engine::RectTransform* UI_Actor::GetBubbleTransform(BubbleState state) const {
  switch (state) {
    case BubbleState::Off: return nullptr;
    case BubbleState::Thought: return thoughtBubbleTrans.get();
    case BubbleState::Emote: return emoteBubbleTrans.get();
    default: return chatBubbleTrans.get();
  }
}

// Where a timed bubble goes when its time is up: a host who said something returns to the offer,
// and a plain bubble closes.
UI_Actor::BubbleState UI_Actor::GetCurrentBubbleOffState() const {
  if (_currentBubbleState == BubbleState::HostPVPChat) return BubbleState::HostPVP;
  if (_currentBubbleState == BubbleState::HostTradeChat) return BubbleState::HostTrade;
  return BubbleState::Off;
}

// Host chat states do not count, so HideChatBubble cannot take away a hosted offer.
bool UI_Actor::IsInChatBubbleState() const {
  return _currentBubbleState == BubbleState::Chat || _currentBubbleState == BubbleState::ChatEllipsis;
}

void UI_Actor::SetBubbleText(const std::string& text) {
  // The text is kept here as well as in the widget, because mention colouring and the width rule
  // work on this copy.
  chatText_ = text;
  if (chatBubbleChatText) chatBubbleChatText->SetText(text);
}
void UI_Actor::SetTitle(const std::string& text) {
  titleText_ = text;
  if (chatBubbleTitleText) chatBubbleTitleText->SetText(text);
}
void UI_Actor::ShowTitle(bool on) { SetObjectActive(chatBubbleTitleText.get(), on); }
const std::string& UI_Actor::chatText() const { return chatText_; }
const std::string& UI_Actor::titleText() const { return titleText_; }
bool UI_Actor::titleShown() const {
  return chatBubbleTitleText && chatBubbleTitleText->gameObject()->activeSelf();
}

// Highlights a line addressed to the local player and strips the @ signs. With the name Ann, "@Ann
// hi" becomes a colour tag around Ann followed by " hi". The @ must precede the name once for this
// to happen, and then every occurrence of the name in the line is coloured.
void UI_Actor::ApplyMention(std::string& text) {
  std::string name;
  if (UserInfo::Me::User()) {
    // The name must take the form other players see and reply to: the user name, or the avatar's
    // localized name without spaces. OnChatReplyButtonClick builds its "@name " in the same way.
    if (UserInfo::Me::BarIsUserName() || IsNPC()) {
      name = UserInfo::Me::UserName();
    } else if (ActorBase* mine = UserInfo::Me::CurrentAvatar()) {
      if (auto record = mine->info(); record && record->Def()) name = WithoutSpaces(LocalizedName(record->Def()->localizedNameID));
    }
  }
  if (!name.empty() && text.find("@" + name) != std::string::npos) {
    ReplaceAll(text, name, "<color=#" + HexRgb(_atNameColor) + ">" + name + "</color>");
    if (_useAtBGColor && chatBubbleBG) chatBubbleBG->color = _atBGColor;
  }
  // Runs whether or not a mention was found, so "a@b" shows as "ab". It also makes a second pass
  // over the stored text harmless: with no @ left, the name is not wrapped in another pair of
  // tags.
  text.erase(std::remove(text.begin(), text.end(), '@'), text.end());
}

// The one place where bubbles change: it closes what the old state owned, swaps the visible
// object, applies colours and mentions, then sets the widgets and the timer of the new state. Text
// has to be stored through SetBubbleText beforehand, as the chat path reads chatText_.
void UI_Actor::SetCurrentBubbleState(BubbleState state) {
  BubbleState old = _currentBubbleState;
  // HostPVP may be entered again, so that a newly hosted game replaces the old name while the
  // bubble is up; one's own den animal may repeat any state. For the rest a repeat changes
  // nothing, including the running timer.
  if (state == old && old != BubbleState::HostPVP && !_isMyAnimal) return;
  // Drops the old countdown; a state that should time out sets its own below, and one that sets
  // none stays until something replaces it.
  _currentBubbleTimer.reset();
  const bool hostGame = old == BubbleState::HostPVP || old == BubbleState::HostPVPChat;
  const bool hostTrade = old == BubbleState::HostTrade || old == BubbleState::HostTradeChat;
  // An emote ends a hosted offer. The close call comes back into this method with Off, so the
  // state has changed by the time it returns.
  if (hostGame && state == BubbleState::Emote) CloseHostPVP();
  if (hostTrade && state == BubbleState::Emote) CloseHostTrade();
  // Forgetting the emote lets ShowEmote accept the same one again, as it ignores an emote whose
  // definition is still current.
  if (old == BubbleState::Emote) _currentEmoteBubbleDef.reset();
  // Read again because closing a host offer above has already moved the state to Off. With the
  // stale value the wrong object would be taken as the one to hide.
  old = _currentBubbleState;
  Engine::RectTransform* before = GetBubbleTransform(old);
  Engine::RectTransform* after = GetBubbleTransform(state);
  if (before && before != after) SetObjectActive(before, false);
  _currentBubbleState = state;
  if (after && after != before) {
    SetObjectActive(after, true);
    // Starts at zero size so that the tween can pop the bubble open. This happens only when a
    // different object appears, so going from chat to chat inside the same bubble does not replay
    // it.
    after->transform()->SetLocalScale(Engine::Vector3::zero());
    if (Engine::UITweenScale* pop = tweenChatBubble.get()) {
      pop->to = IsNPC() ? Engine::Vector3::one() * 0.85f : Engine::Vector3::one();
      pop->direction = Engine::UITweener::Direction::Forward;
      pop->ResetToBeginning();
      pop->PlayForward();
    }
  }
  const bool chatObject = after && after == chatBubbleTrans.get();
  if (chatObject) {
    // Buddy colours take priority over the local player's bubble colour.
    if (IsBuddy()) {
      if (chatBubbleBG) chatBubbleBG->color = Rgb(151, 253, 156);
      if (chatBubbleChatText) chatBubbleChatText->color = Rgb(73, 103, 38);
      if (chatBubbleTitleText) chatBubbleTitleText->color = Rgb(73, 103, 38);
    } else if (_isLocal && chatBubbleBG) {
      chatBubbleBG->color = Rgb(199, 243, 255);
    }
    std::string text = chatText_;
    // Comes after the buddy and local colours so that the mention background is painted last and
    // stays visible.
    ApplyMention(text);
    SetBubbleText(text);
  }
  const bool otherPlayer = !_isLocal;
  switch (state) {
    case BubbleState::Chat:
    case BubbleState::ChatEllipsis:
      // The chat bubble is shared with the host offers, so their buttons, model and icon must be
      // put away before it serves as plain chat.
      SetObjectActive(hostAcceptButtonTrans.get(), false);
      SetObjectActive(hostCloseButtonTrans.get(), false);
      SetObjectActive(modelParent.get(), false);
      SetObjectActive(hostIcon.get(), false);
      _currentBubbleTimer = kBubbleSeconds;
      break;
    case BubbleState::Thought:
    case BubbleState::HostPVPChat:
    case BubbleState::HostTradeChat:
      // A host's spoken line is timed as well; when it expires, GetCurrentBubbleOffState leads
      // back to the offer.
      _currentBubbleTimer = kBubbleSeconds;
      break;
    case BubbleState::Emote:
      // A duration of 0 marks an emote that stays, so no timer is set and it remains until hidden
      // or replaced.
      if (_currentEmoteBubbleDef && _currentEmoteBubbleDef->duration != 0) _currentBubbleTimer = _currentEmoteBubbleDef->duration;
      break;
    case BubbleState::HostPVP:
    case BubbleState::HostTrade: {
      const bool game = state == BubbleState::HostPVP;
      // Other players see the accept button, the host sees the close button.
      SetObjectActive(hostAcceptButtonTrans.get(), otherPlayer);
      SetObjectActive(hostCloseButtonTrans.get(), !otherPlayer);
      // The item model belongs to trades; a hosted game uses only the icon.
      SetObjectActive(modelParent.get(), !game);
      SetObjectActive(hostIcon.get(), true);
      // Title and text are set again here because a chat line spoken while hosting has overwritten
      // the shared bubble's text. This is how the offer returns after the line times out.
      SetTitle(game ? ItemDefs::LocalizedString(kHostGameTitle) : kHostTradeTitle);
      if (game && _currentHostPVPMiniGameDef) SetBubbleText(LocalizedName(_currentHostPVPMiniGameDef->localizedNameID));
      // The offered item is held as its base type, and only definitions that carry a localized
      // name can supply a text.
      if (const auto* named = dynamic_cast<const LocalizedNameBundledDef*>(_currentHostTradeItemDef.get()); !game && named)
        SetBubbleText(LocalizedName(named->localizedNameID));
      break;
    }
    case BubbleState::Off: break;
  }
  // Last, since the width depends on the new state and on the final text.
  AdjustChatTextWidth();
}

// Leaving Active destroys the built model and forgets its definition. ShowEmote therefore calls
// this before it stores the next definition; the other way round, the new one would be lost.
void UI_Actor::SetCurrentPersistentEmoteState(PersistentEmoteState state) {
  if (state == _currentPersistentEmoteState) return;
  if (_currentPersistentEmoteState == PersistentEmoteState::Active) {
    _currentPersistentEmoteDef.reset();
    if (Engine::GameObject* built = _currentPersistentEmoteObject.get()) Engine::Object::Destroy(built);
    _currentPersistentEmoteObject = nullptr;
  }
  _currentPersistentEmoteState = state;
}

// --- the frame ---

void UI_Actor::MUpdate() {
  ManagedBehaviour::MUpdate();
  Step(Engine::Time::deltaTime());
}

// Order matters here: visibility first, then the bubble timer, then the quality throttle, and only
// then positions and fades. An overlay hidden in terrain mode leaves early, so its bubble timer
// stands still while it is hidden.
void UI_Actor::Step(float dt) {
  Engine::Camera* camera = CurrentCamera();
  if (!camera || !camera->gameObject()->activeInHierarchy() || !_actor) return;
  UI_Actor_Canvas* canvas = UI_Actor_Canvas::instance();
  // With the normal camera nothing is drawn before the local player exists. A custom camera lifts
  // that condition, so overlays can also be shown without a local avatar.
  if (canvas && !canvas->customCamera && !Avatar_Local::instance()) return;
  PlayerCamera* player = PlayerCamera::instance();
  if (player && player->Mode() == PlayerCameraMode::TargetLocalPlayerTerrain) {
    UpdateUIActorVisibilityTerrainState();
    if (_currentUIActorVisibilityState != UIActorVisibilityState::Visible) return;
  } else if (RoomManager* rooms = RoomManager::instance(); rooms && rooms->CurrentLevelID() == kPhantomDimension) {
    // In this level the overlays of players are switched off and only those of non-player
    // characters may show.
    SetCurrentUIActorVisibilityState(IsNPC() ? UIActorVisibilityState::Visible : UIActorVisibilityState::Off);
  } else {
    SetCurrentUIActorVisibilityState(UIActorVisibilityState::Visible);
  }
  // Refreshed each frame as the depth by which the canvas orders the overlays.
  sortID_ = _actor->transform()->position().z;
  if (_currentBubbleState != BubbleState::Off && _currentBubbleTimer) {
    *_currentBubbleTimer -= dt;
    if (*_currentBubbleTimer <= 0) {
      if (IsInChatBubbleState()) Dbg::Log("#Overlay# " + _actor->gameObject()->name() + "'s chat bubble timed out");
      // Leads to the hosted offer if the line was spoken while hosting, otherwise to no bubble.
      SetCurrentBubbleState(GetCurrentBubbleOffState());
    }
  }
  // The throttle sits below the timer code, so a bubble lasts its full 8 seconds in real time on
  // slow devices too, while positions and fades are refreshed less often.
  if (Quality() <= kLowQuality) {
    _updateTimer -= dt;
    if (_updateTimer > 0) return;
    _updateTimer = _updateTime - dt;
  }
  if (_currentBubbleState != BubbleState::Off) UpdateCurrentBubblePosition();
  if (_currentNameBarState != NameBarState::Off) {
    UpdateNameBar(dt);
    UpdateNameBarPosition();
  }
  if (_currentLoadingSpiralState != LoadingSpiralState::Off && loadingSpiralTrans) {
    // Turns screen pixels into canvas units: at a scale factor of 1.5, pixel 960 becomes 640.
    const Engine::Vector2 p = GetUIPositionWithNode(BaseNode()) / CanvasScale();
    loadingSpiralTrans->SetAnchoredPosition(p);
  }
  UpdatePersistentEmote(dt);
  // Runs on each full pass, so a reply button whose bubble has gone is put away without any event.
  ReplyButtonTidyUp();
}

// Chooses between visible, behind the camera and too far away. The direction test comes first, so
// an actor that is both behind and distant reports HiddenFromDirection.
void UI_Actor::UpdateUIActorVisibilityTerrainState() {
  Avatar_Local* local = Avatar_Local::instance();
  if (!_actor || !_actorMesh || !local || !local->Mesh()) {
    SetCurrentUIActorVisibilityState(UIActorVisibilityState::Off);
    return;
  }
  Engine::Camera* camera = CurrentCamera();
  // In the camera's own space z is the depth in front of it. Without a camera the value is 0,
  // which the next test treats as behind.
  const float z = camera ? camera->transform()->InverseTransformPoint(_actorMesh->transform()->position()).z : 0.0f;
  if (z <= 0) {
    SetCurrentUIActorVisibilityState(UIActorVisibilityState::HiddenFromDirection);
    return;
  }
  Engine::Transform* mine = _actorMesh->OffsetBase();
  Engine::Transform* theirs = local->Mesh()->OffsetBase();
  const Engine::Vector3 a = mine ? mine->position() : Engine::Vector3::zero();
  const Engine::Vector3 l = theirs ? theirs->position() : Engine::Vector3::zero();
  // Compares squares to avoid a square root: 30 units become a limit of 900, and an actor at
  // exactly that distance is already hidden.
  SetCurrentUIActorVisibilityState(Engine::Vector3::SqrMagnitude(a - l) >= kFar * kFar
                                       ? UIActorVisibilityState::HiddenFromDistance
                                       : UIActorVisibilityState::Visible);
}

float UI_Actor::nameBarAlpha() const { return nameBarCanvasGroup ? nameBarCanvasGroup->alpha : 0.0f; }
bool UI_Actor::nameBarShown() const {
  return nameBarCanvasGroup && nameBarCanvasGroup->gameObject()->activeInHierarchy() && nameBarAlpha() > 0;
}

// First settles the cases with a plain answer: bar off while moving between worlds, loading or
// building, on for the local player, off for one's own den animal. For other actors it works out a
// wanted opacity from camera distance and several overrides, then eases towards it.
void UI_Actor::UpdateNameBar(float dt) {
  Engine::CanvasGroup* group = nameBarCanvasGroup.get();
  if (!group) return;
  Engine::GameObject* bar = group->gameObject();
  Actor_Mover_World* mover = _actor->Mover();
  const ActorMoverState moverState = mover ? mover->State() : ActorMoverState::MoveInWorld;
  const bool leaving = mover && (moverState == ActorMoverState::Slide || moverState == ActorMoverState::WorldExitTransition ||
                                 moverState == ActorMoverState::WorldExitTransitionNoSync);
  if (leaving || CoreLoadingManager::IsLoading() || ForceNameTagOff || !_actorMesh ||
      !_actorMesh->finishedBuilding()) {
    SetObjectActive(bar, false);
    return;
  }
  if (_actor->IsLocal()) {
    // The local player's own bar shows without any distance fade.
    SetObjectActive(bar, true);
    return;
  }
  // A bar that has already faded to zero is kept off while a touch is held, so it cannot come back
  // under the finger.
  if (_isMyAnimal || (TouchManager::IsTouching() && group->alpha == 0)) {
    SetObjectActive(bar, false);
    return;
  }
  Engine::Camera* camera = CurrentCamera();
  Engine::Transform* mine = BaseNode();
  Avatar_Local* local = Avatar_Local::instance();
  Engine::Transform* theirs = local && local->Mesh() ? local->Mesh()->OffsetBase() : nullptr;
  const Engine::Vector3 c = camera ? camera->transform()->position() : Engine::Vector3::zero();
  const Engine::Vector3 a = mine ? mine->position() : Engine::Vector3::zero();
  const Engine::Vector3 l = theirs ? theirs->position() : Engine::Vector3::zero();
  const float d2 = Engine::Vector3::SqrMagnitude(c - a);
  if (NearlyEqual(d2, _lastNameBarSqrDistance)) return;
  _lastNameBarSqrDistance = d2;
  // Linear between 8 and 30 units, and values below 0.5 are cut to 0 further down. At 19 units the
  // result is 1 - 11/22 = 0.5 and the bar still shows; at 20 units it is about 0.45 and the bar is
  // hidden.
  float alpha = 1.0f - std::clamp((std::sqrt(d2) - kNearSqr) / (kFar - kNearSqr), 0.0f, 1.0f);
  PlayerCamera* player = PlayerCamera::instance();
  // With a camera run by a game, distance says little about relevance, so the bar starts out fully
  // opaque.
  if (player && player->Mode() == PlayerCameraMode::GameControlled) alpha = 1;
  // Placed after the distance and camera rules so that a bar disappears together with its fading
  // actor.
  if (_actorMesh->actorIsFading) alpha = _actorMesh->groundFlightAlpha;
  if (alpha < 0.5f) alpha = 0;
  // Hides the bar of an actor close to the local player, with a larger z and nearly in line
  // sideways: within 5 units overall and 2 units in x.
  if (Engine::Vector3::Distance(l, a) <= 5 && l.z < a.z && std::fabs(l.x - a.x) <= 2) alpha = 0;
  // While a touch is held the bars of strangers give way and those of buddies stay.
  if (TouchManager::IsTouching() && !IsBuddy()) alpha = 0;
  // If the chart flag is set, bars of grounded actors standing more than 1 unit above the local
  // player are hidden. Flying actors are exempt.
  if (alpha > 0 && hideNameTagsGlobalBool && !_actor->isFlying() && l.y - a.y < -1) alpha = 0;
  // The object follows the opacity reached on an earlier pass: once that is exactly zero the bar
  // is switched off, deselected and put back to its default place and size, so it returns in the
  // ordinary look.
  if (group->alpha == 0 && bar->activeSelf()) {
    SetObjectActive(bar, false);
    SetNameBarSelected(false);
    if (nameBarTrans) {
      nameBarTrans->transform()->SetLocalPosition(Engine::Vector3::zero());
      nameBarTrans->transform()->SetLocalScale(Engine::Vector3::one());
    }
  } else if (group->alpha > 0 && !bar->activeSelf()) {
    SetObjectActive(bar, true);
  }
  const float target = ForceNameTagOff ? 0.0f : alpha;
  if (Quality() <= kLowQuality) {
    // Low-quality devices skip the fade and jump between hidden and fully opaque.
    SetObjectActive(bar, target != 0);
    group->alpha = target != 0 ? 1.0f : 0.0f;
  } else if (group->alpha != target) {
    // Covers a share of the remaining gap per frame, so the fade is quick at first and then slows:
    // with dt 0.05 it moves by 20 percent of what is left. The clamp stops a long frame from
    // overshooting the target.
    group->alpha += (target - group->alpha) * std::clamp(dt * 4, 0.0f, 1.0f);
    // This kind of easing would approach zero without reaching it, and the test that switches the
    // bar off needs an exact zero.
    if (group->alpha < 0.01f) group->alpha = 0;
  }
  // A selected bar goes back to its normal look by itself if no second tap comes in time.
  // SetNameBarSelected sets the timer to -1, which keeps this branch idle.
  if (_nameBarSelectedTimer > 0) {
    _nameBarSelectedTimer -= dt;
    if (_nameBarSelectedTimer <= 0) SetNameBarSelected(false);
  }
}

void UI_Actor::UpdateNameBarPosition() {
  if (!nameBarCanvasGroup || !nameBarCanvasGroup->gameObject()->activeInHierarchy() || !UI_Actor_Canvas::instance()) return;
  if (!nameBarPanelTrans) return;
  SetObjectActive(nameBarPanelTrans.get(), true);
  const Engine::Vector2 p2 = GetUIPositionWithNode(BaseNode()) / CanvasScale();
  const Engine::Vector3 p{p2.x, p2.y, 0};
  // The limit is a squared distance, so shifts of less than 0.1 canvas units are ignored and a
  // standing actor causes no layout work.
  if (_lastNameBarPos && Engine::Vector3::SqrMagnitude(*_lastNameBarPos - p) < 0.01f) return;
  _lastNameBarPos = p;
  nameBarPanelTrans->SetAnchoredPosition(p2);
}

// --- name bar ---

void UI_Actor::SetupNameBadge() {
  if (!nameBadge) return;
  // The badge keeps this callback, so it holds a Ref and does nothing once the overlay is gone.
  Engine::Ref<UI_Actor> self = this;
  nameBadge->Setup(_actor.get(), [self] {
    if (self) self->OnNameBarClick();
  }, !IsNPC());
}

// Pulls the badge data and label afresh from the user info and applies the hide-tags setting
// again. Buddy, membership, rename and user variable messages all end up here.
void UI_Actor::RefreshNameBar() {
  if (!_actor || !_actor->usesActorUI) return;
  if (nameBadge && _actor->userInfo) {
    if (const auto badge = _actor->userInfo->GetNameBadgeData()) nameBadge->SetBadgeWithData(*badge);
    nameBadge->RefreshLabel();
  }
  SetObjectActive(nameBarTrans.get(), !UserInfo::Me::HideNametags());
}

void UI_Actor::UpdateNameBarCrest() {
  if (nameBadge) nameBadge->RefreshCrests();
}

std::shared_ptr<NameBadgeDef> UI_Actor::SelectedNameBarDef() {
  // A separate flag records that the look-up was done, so a missing definition is remembered too
  // and the chart is not searched again.
  if (!_selectedNameBarDefLooked) {
    _selectedNameBarDef = NameBadgeChartData::GetDefWithDefID(kSelectedBar, false);
    _selectedNameBarDefLooked = true;
  }
  return _selectedNameBarDef;
}

void UI_Actor::SetNameBarTextureWithDef(const std::shared_ptr<NameBadgeDef>& def) {
  // The definition only has to exist; which label appears depends on whether the bar is selected.
  if (!def || !nameBadge) return;
  if (_currentNameBarState == NameBarState::Selected)
    nameBadge->SetBarLabel(ItemDefs::LocalizedString(kOpenCaption));
  else
    nameBadge->RefreshLabel();
}

namespace {

// Jumps the transform's scale to `from` and tweens it to `to` (uniform).
void UIActorScaleTween(Engine::Transform* t, float from, float to, float seconds, Engine::Ease ease) {
  if (!t) return;
  // The tween can outlive the transform it moves, so both callbacks go through this Ref and do
  // nothing after it is destroyed.
  Engine::Ref<Engine::Transform> ref = t;
  t->SetLocalScale(Engine::Vector3::one() * from);
  auto tween = Engine::Tween::To(
      [ref] {
        Engine::TweenValue v;
        // Only x is read because the scale is uniform, and the setter below writes the same value
        // to all three axes.
        if (ref) v.v[0] = ref->localScale().x;
        return v;
      },
      [ref](Engine::TweenValue v) {
        if (ref) ref->SetLocalScale(Engine::Vector3::one() * v.v[0]);
      },
      Engine::TweenValue{{to, 0, 0, 0}}, 1, seconds);
  tween->SetEase(ease);
  tween->SetId(Engine::TweenId(static_cast<const Engine::Object*>(t)));
}

}  // namespace

// Sets the state field directly and not through SetCurrentNameBarState, so the bar object's
// activation is left alone. Repeating the current state returns early, which keeps the tween from
// restarting.
void UI_Actor::SetNameBarSelected(bool on) {
  Engine::Transform* badge = nameBadge ? nameBadge->transform() : nullptr;
  if (on) {
    if (_currentNameBarState == NameBarState::Selected) return;
    _currentNameBarState = NameBarState::Selected;
    _nameBarSelectedTimer = _nameBarSelectedTime;
    if (nameBadge) nameBadge->SetBarLabel(ItemDefs::LocalizedString(kOpenCaption));
    // Selecting grows the badge from nothing to its largest size with a slight overshoot;
    // deselecting shrinks it evenly from the largest to the smallest size.
    UIActorScaleTween(badge, 0, namebarMaxScale, namebarScaleTweenTime, Engine::Ease::InOutBack);
    return;
  }
  if (_currentNameBarState == NameBarState::Standard) return;
  _currentNameBarState = NameBarState::Standard;
  if (nameBadge) nameBadge->RefreshLabel();
  _nameBarSelectedTimer = -1;
  UIActorScaleTween(badge, namebarMaxScale, namebarMinScale, namebarScaleTweenTime, Engine::Ease::Linear);
}

// One's own bar opens the experience window at once. For other players the first tap selects the
// bar and changes its label, and a second tap while it is selected opens the buddy card.
void UI_Actor::OnNameBarClick() {
  if (_actor && _actor->IsLocal()) {
    UI_Window_UserXP::OpenWindow();
    return;
  }
  if (_currentNameBarState == NameBarState::Standard) {
    SetNameBarSelected(true);
  } else if (_currentNameBarState == NameBarState::Selected) {
    OpenBuddyCard();
    SetNameBarSelected(false);
  }
  if (clickSound) CoreAudioManager::PlaySound(clickSound.get());
}

void UI_Actor::OnNameBarPress() {
  // Black at an alpha of 100 out of 255, about 39 percent.
  if (nameBadge) nameBadge->SetBarIconColor(Engine::Color(0, 0, 0, 100.0f / 255.0f));
}
void UI_Actor::OnNameBarRelease() { OnNameBarPress(); }

void UI_Actor::OpenBuddyCard() {
  if (_actor && _actor->userInfo) UI_BuddyCard::Open(_actor->userInfo->userName());
}

// --- look-ups ---

Engine::Vector2 UI_Actor::GetUIPositionWithNode(Engine::Transform* node) {
  // Projects a node to screen pixels; callers divide by CanvasScale themselves. Without a node or
  // camera it returns the origin.
  Engine::Camera* camera = CurrentCamera();
  if (!node || !camera) return {};
  Engine::Transform* base = BaseNode();
  const Engine::Vector3 at = node->position();
  // The base node itself (the name bar's and the spiral's node) is read once.
  const float x = (_actor && _actor->usesChatNodeX) || base == node ? at.x : (base ? base->position().x : 0.0f);
  const Engine::Vector3 s = camera->WorldToScreenPoint({x, at.y, at.z});
  return {s.x, s.y};
}

Engine::Transform* UI_Actor::BaseNode() {
  // Kept after the first success. While the mesh has no base node yet the field stays empty and
  // the next call tries again.
  if (!_baseNode && _actorMesh) _baseNode = _actorMesh->OffsetBase();
  return _baseNode.get();
}

Engine::Transform* UI_Actor::ChatBubbleNode() {
  // Bubbles use the base node too, but a missing mesh gives null even when the base node has been
  // cached.
  if (!_actorMesh) return nullptr;
  return BaseNode();
}

// Needs both the canvas and the player camera, even when a custom camera is set. Null makes Step
// skip the frame.
Engine::Camera* UI_Actor::CurrentCamera() const {
  UI_Actor_Canvas* canvas = UI_Actor_Canvas::instance();
  PlayerCamera* player = PlayerCamera::instance();
  if (!canvas || !player) return nullptr;
  if (canvas->customCamera) return canvas->customCamera.get();
  return player->CachedCamera();
}

int32_t UI_Actor::CachedSFSUserID() {
  // Looked up once and kept, with -100 standing for an actor without user info. The chat listener
  // tag is made from this number.
  if (!_cachedSFSUserID) _cachedSFSUserID = _actor && _actor->userInfo ? _actor->userInfo->sfsUserId() : -100;
  return *_cachedSFSUserID;
}

// No non-player character carries its marker component yet: every actor counts as a player's.
bool UI_Actor::IsNPC() const { return false; }

ActorBase* UI_Actor::actor() const { return _actor.get(); }

bool UI_Actor::IsBuddy() const {
  return _actor && _actor->userInfo && BuddyManager::GetBuddyByUserName(_actor->userInfo->userName()) != nullptr;
}

// Swapped operands give the descending order used by the canvas. A null on either side counts as
// out of order.
int UI_Actor::CompareUIActor(UI_Actor* a, UI_Actor* b) { return a && b ? b->CompareTo(a) : 1; }

int UI_Actor::CompareTo(const UI_Actor* other) const {
  if (!other) return 1;
  return sortID_ < other->sortID_ ? -1 : (sortID_ > other->sortID_ ? 1 : 0);
}

// --- listeners ---

void UI_Actor::OnChatTypedResponse(Message& message) {
  // The cast filters out messages of another type, and ShowChat then picks the bubble that suits
  // the current state.
  if (auto* typed = dynamic_cast<ChatTypedMessage*>(&message)) ShowChat(typed->TypedMessage);
}

void UI_Actor::OnChatBubbleResponse(Message& message) {
  if (auto* phrase = dynamic_cast<ChatBubbleMessage*>(&message)) ShowChat(phrase->GetMessage());
}

void UI_Actor::OnNameBarRefresh(Message& message) {
  // A buddy change refreshes the bar too: its colours follow the buddy table.
  if (message.EventId() == "OnBuddyAdded" || message.EventId() == "OnBuddyRemoved") {
    if (_actor && _actor->userInfo) RefreshNameBar();
    return;
  }
  // Other user variables change often and do not affect the bar, so only these two ids lead to a
  // refresh.
  const std::string defId = message.GetParam<std::string>("defID");
  if ((defId == "20644" || defId == "19938") && _actor && _actor->userInfo) RefreshNameBar();
}

void UI_Actor::OnMemberPromotion(Message&) { RefreshNameBar(); }
void UI_Actor::OnRename(Message&) { RefreshNameBar(); }

void UI_Actor::OnPackPointUpdate(Message&) {
  // Level progress is shown only on the player's own bar.
  if (_isLocal && nameBadge) nameBadge->UpdateLevelProgress(true);
}

void UI_Actor::OnPackCrestChange(Message& message) {
  auto* change = dynamic_cast<PackCrestChangeMessage*>(&message);
  // A crest change that the server refused leaves the badge as it is.
  if (change && change->Success && nameBadge) nameBadge->RefreshCrests();
}

// The crests are refreshed three frames later, which gives other listeners of the same message
// time to update the pack data first. The Ref covers an overlay destroyed in between. The message
// itself is not read, so OnPackJoin can pass its own.
void UI_Actor::OnPackChange(Message&) {
  Engine::Ref<UI_Actor> self = this;
  if (LCR* runner = LCR::instance())
    CoreSceneBehaviourExtensions::DoAfterThreeFrames(runner, [self] {
      if (self && self->nameBadge) self->nameBadge->RefreshCrests();
    });
}

void UI_Actor::OnPackPointLevelUpdate(Message& message) {
  auto* update = dynamic_cast<LevelUpdateMessage*>(&message);
  // Only stores the level in the user info, where a later refresh of the bar can find it.
  if (update && _actor && _actor->userInfo) _actor->userInfo->level = update->Level;
}

void UI_Actor::OnPackJoin(Message& message) {
  auto* join = dynamic_cast<PackJoinMessage*>(&message);
  // The message also arrives when others join, so it is ignored unless the new member is the local
  // player.
  if (!join || !join->Success || !join->Member || join->Member->userName != UserInfo::Me::UserName()) return;
  OnPackChange(message);
}

// --- bubbles ---

void UI_Actor::ShowChat(const std::string& text, const std::string& overrideName) {
  // Speech for a hidden overlay is dropped, not kept for later.
  if (_currentUIActorVisibilityState != UIActorVisibilityState::Visible) return;
  // A host keeps the offer: the line goes to the matching host chat state, from which the bubble
  // returns to the offer.
  switch (_currentBubbleState) {
    case BubbleState::HostPVP:
    case BubbleState::HostPVPChat: return ShowHostPVPChatBubble(text);
    case BubbleState::HostTrade:
    case BubbleState::HostTradeChat: return ShowHostTradeChatBubble(text);
    default: return ShowChatBubble(text, overrideName);
  }
}

// Prepares text, title and background first and changes the state after that, because entering
// Chat is what colours mentions and starts the timer. An overriding name replaces the actor's own
// in the title.
void UI_Actor::ShowChatBubble(const std::string& text, const std::string& overrideName) {
  if (text.empty() || _currentUIActorVisibilityState != UIActorVisibilityState::Visible) return;
  if (text == ItemDefs::LocalizedString(kEllipsisText)) {
    // The local player's mark of a line on its way: the bubble stays as it is.
    Dbg::Log("#Overlay# " + (_actor ? _actor->gameObject()->name() : std::string()) + " keeps its bubble for \"" +
             text + "\"");
    return;
  }
  // These items belong to the previous line; left in place, a tap on the new bubble would preview
  // them.
  if (!IsNPC()) updatedPurchasableDefs.clear();
  if (!chatBubbleChatText || !chatBubbleTitleText) return;
  // A change from Chat to Chat is ignored by SetCurrentBubbleState, so a new line passes through
  // Off to pop up again with a full 8 seconds. The same line repeated skips this and leaves the
  // running timer alone.
  if (_currentBubbleState == BubbleState::Chat && text != lastChatLine_) SetCurrentBubbleState(BubbleState::Off);
  lastChatLine_ = text;
  SetBubbleText(text);
  const bool npc = IsNPC();
  // The title row needs its own background and a smaller top padding of 3; without it the padding
  // is 8 so that the text keeps some distance from the edge.
  if (UserInfo::Me::UserNameChatBubble() || (npc && !_isMyAnimal)) {
    ShowTitle(true);
    SetTitle(!overrideName.empty() ? overrideName
                                   : (_actor ? SharedUtils::SettingsBasedUsername(_actor->gameObject()) : std::string()));
    if (chatBubbleBG) chatBubbleBG->sprite = spriteChatBubbleUsername;
    if (auto* layout = chatBubbleBG ? chatBubbleBG->GetComponent<Engine::VerticalLayoutGroup>() : nullptr)
      layout->padding.top = 3;
  } else {
    ShowTitle(false);
    if (chatBubbleBG) chatBubbleBG->sprite = spriteChatBubble;
    if (auto* layout = chatBubbleBG ? chatBubbleBG->GetComponent<Engine::VerticalLayoutGroup>() : nullptr)
      layout->padding.top = 8;
  }
  SetCurrentBubbleState(BubbleState::Chat);
  Dbg::Log("#Overlay# " + (_actor ? _actor->gameObject()->name() : std::string()) + " says \"" + chatText_ + "\"");
  if (npc && _actor && _actor->info() && _actor->info()->defID() == kFleeceNpc)
    ShowYesButton(true, ItemDefs::LocalizedString("80754"), [] { UI_Window_SecurityStation::OpenWindow(); });
  ChatAnimation(text, false);
}

// Adds a talking gesture, but only to an actor that is standing still and not busy with another
// animation. Host lines ask for a mover as well, so an actor without one stays still for them.
void UI_Actor::ChatAnimation(const std::string& text, bool needsMover) {
  if (Quality() <= kLowQuality || !_actor || dynamic_cast<Actor_Pet*>(_actor.get()) || !_actorMesh) return;
  Actor_Mover_World* mover = _actor->Mover();
  if (needsMover && !mover) return;
  if (mover && mover->VelocityMagnitude > 0.05f) return;
  const std::string& playing = _actorMesh->CurrentAnimationName();
  // The rfind with position 0 tests for a prefix, so any idle variant qualifies. "Movement" and an
  // empty name are accepted too; anything else must not be interrupted.
  if (playing.rfind("World_Idle", 0) != 0 && playing != "Movement" && !playing.empty()) return;
  // A question mark is looked for first, so "What?!" plays the bashful gesture and not the excited
  // one.
  const char* animation = text.find('?') != std::string::npos   ? "Social_ChatBashful"
                          : text.find('!') != std::string::npos ? "Social_ChatExcited"
                                                                : "Social_Chat";
  _actor->PlayAnim(animation, true);
}

void UI_Actor::HideChatBubble() {
  if (!IsInChatBubbleState()) return;
  SetCurrentBubbleState(BubbleState::Off);
  ShowTitle(false);
  SetObjectActive(chatBubbleBG.get(), false);
}

void UI_Actor::ShowThoughtBubble(const std::string& text) {
  if (_currentUIActorVisibilityState != UIActorVisibilityState::Visible) return;
  // Thoughts have their own label, so the stored chat text stays untouched.
  if (thoughtBubbleChatText) thoughtBubbleChatText->SetText(text);
  SetCurrentBubbleState(BubbleState::Thought);
}

void UI_Actor::AdjustChatTextWidth() {
  Engine::LayoutElement* layout = chatBubbleChatTextLayout.get();
  if (!layout) return;
  // Relies on the host states being the last ones in the enum, from HostPVP onwards. A state added
  // after them would be laid out as a host bubble.
  const bool host = _currentBubbleState >= BubbleState::HostPVP;
  // A preferred width of -1 leaves the text its natural size. The length is counted in bytes of
  // the stored text, including any colour tags: 20 bytes keep the natural width, and from 21 on
  // the width is fixed so that the text wraps.
  if (!host && chatText_.size() < 21)
    layout->preferredWidth = -1;
  else
    layout->preferredWidth = IsNPC() ? 250.0f : 180.0f;
}

// Caption and action are replaced even when the button is being hidden, so an action from an
// earlier line does not linger.
void UI_Actor::ShowYesButton(bool on, const std::string& caption, std::function<void()> action) {
  SetObjectActive(groupNPCButtonYes.get(), on);
  if (textNPCButtonYes) textNPCButtonYes->SetText(caption);
  onNPCButtonActionYes = std::move(action);
}

void UI_Actor::ShowNoButton(bool on, const std::string& caption, std::function<void()> action) {
  SetObjectActive(groupNPCButtonNo.get(), on);
  if (textNPCButtonNo) textNPCButtonNo->SetText(caption);
  onNPCBUttonActionNo = std::move(action);
}

void UI_Actor::OnNPCButton_Yes() {
  if (IsNPC() && onNPCButtonActionYes) onNPCButtonActionYes();
}
void UI_Actor::OnNPCButton_No() {
  if (IsNPC() && onNPCBUttonActionNo) onNPCBUttonActionNo();
}

// A tap can do two things: preview the first item the line refers to, and offer a reply. The reply
// needs another player's plain chat bubble, no open reply button, a local player who is not a
// guest and may type, and the global chart switch.
void UI_Actor::OnChatBubbleClick() {
  if (!updatedPurchasableDefs.empty())
    if (auto item = std::dynamic_pointer_cast<PurchasableDef>(updatedPurchasableDefs.front()))
      SharedUtils::PreviewItem(item, "", false, true);
  const bool ownRecord = _actor && _actor->userInfo && _actor->userInfo == UserInfo::Me::User();
  if (!IsNPC() && _currentBubbleState == BubbleState::Chat && canClickReply && !UserInfo::Me::IsKVGuest() && !ownRecord &&
      GlobalChartData::GetBoolWithDefID(kReplyGlobal) && UserInfo::Me::CanTypeChat())
    ShowReplyButton();
}

void UI_Actor::ShowReplyButton() {
  // Blocks further taps until the reply is sent or the bubble disappears; both paths set the flag
  // again.
  canClickReply = false;
  SetObjectActive(_replyButtonGObj.get(), true);
  Engine::RectTransform* bubble = GetCurrentBubbleTransform();
  const float yMax = bubble ? bubble->rect().yMax() : 0.0f;
  if (Engine::UITweenPosition* pop = _replyButtonTween.get()) {
    // The button slides to half the bubble's upper extent below the origin: with a yMax of 40 it
    // ends at -20.
    pop->to = {0, -yMax / 2, 0};
    pop->direction = Engine::UITweener::Direction::Forward;
    pop->ResetToBeginning();
    pop->PlayForward();
  }
  // The caption is filled in while the label still holds "-1", so later openings skip the look-up.
  if (_replyButtonText && _replyButtonText->text() == "-1") _replyButtonText->SetText(ItemDefs::LocalizedString(kReplyCaption));
}

// Opens the chat keyboard with the speaker's name already typed as a mention. The trailing space
// lets the player write on directly.
void UI_Actor::OnChatReplyButtonClick() {
  std::string name;
  if (_actor && _actor->userInfo) {
    if (UserInfo::Me::BarIsUserName())
      name = _actor->userInfo->userName();
    else if (auto record = _actor->info(); record && record->Def())
      name = WithoutSpaces(LocalizedName(record->Def()->localizedNameID));
  }
  if (KeyboardManager* keyboard = KeyboardManager::instance()) {
    keyboard->Open(KeyboardType::Chat);
    if (UI_UserInput* input = keyboard->chatInputField.get()) input->SetText("@" + name + " ");
  }
  // Puts the button back under its home parent before hiding it, keeping its local placement, so
  // the next opening starts from the same spot.
  if (_replyButtonGObj && _replyButtonTrans) _replyButtonGObj->transform()->SetParent(_replyButtonTrans->transform(), false);
  SetObjectActive(_replyButtonGObj.get(), false);
  canClickReply = true;
}

// Ends an unanswered reply offer once the bubble's background is no longer visible, and allows the
// next tap again.
void UI_Actor::ReplyButtonTidyUp() {
  if (!_replyButtonGObj || !_replyButtonGObj->activeSelf()) return;
  if (chatBubbleBG && chatBubbleBG->gameObject()->activeInHierarchy()) return;
  SetObjectActive(_replyButtonGObj.get(), false);
  if (_replyButtonTrans) _replyButtonGObj->transform()->SetParent(_replyButtonTrans->transform(), false);
  canClickReply = true;
}

void UI_Actor::ShowHostPVPChatBubble(const std::string& text) {
  if (_currentUIActorVisibilityState != UIActorVisibilityState::Visible) return;
  // Speech alone cannot start a hosted offer; it is only shown on top of one that is already up.
  if (_currentBubbleState != BubbleState::HostPVP && _currentBubbleState != BubbleState::HostPVPChat) return;
  if (chatBubbleBG) chatBubbleBG->sprite = spriteChatBubbleUsername;
  ShowTitle(true);
  SetBubbleText(text);
  SetCurrentBubbleState(BubbleState::HostPVPChat);
  // The typing mark appears in the bubble but does not make the host gesture.
  if (text != ItemDefs::LocalizedString(kEllipsisText)) ChatAnimation(text, true);
}

void UI_Actor::ShowHostTradeChatBubble(const std::string& text) {
  if (_currentUIActorVisibilityState != UIActorVisibilityState::Visible) return;
  if (_currentBubbleState != BubbleState::HostTrade && _currentBubbleState != BubbleState::HostTradeChat) return;
  if (chatBubbleBG) chatBubbleBG->sprite = spriteChatBubbleUsername;
  ShowTitle(true);
  SetBubbleText(text);
  SetCurrentBubbleState(BubbleState::HostTradeChat);
  if (text != ItemDefs::LocalizedString(kEllipsisText)) ChatAnimation(text, true);
}

// The test the coroutines repeat after waiting: the overlay, its actor and the actor's mesh can
// each be destroyed in the meantime.
bool UI_Actor::StillThere(const Engine::Ref<UI_Actor>& self) {
  return self && self->_actor && self->_actorMesh;
}

void UI_Actor::ShowHostPVPBubble(const std::shared_ptr<MiniGameDef>& def) {
  // Games hosted by blocked players are not announced. The local player's own offer skips the
  // look-up.
  if (!_isLocal && _actor && _actor->userInfo && BuddyManager::IsBlocked(_actor->userInfo->userName())) return;
  if (_currentUIActorVisibilityState != UIActorVisibilityState::Visible || !def) return;
  // Stored before the state changes, because entering HostPVP takes the game's name from it.
  _currentHostPVPMiniGameDef = def;
  SetCurrentBubbleState(BubbleState::HostPVP);
  SetTitle(ItemDefs::LocalizedString(kHostGameTitle));
  if (chatBubbleBG) chatBubbleBG->sprite = spriteChatBubbleUsername;
  ShowTitle(true);
  // Runs on the shared runner and not on this object, so it can outlast the overlay; the coroutine
  // checks its Ref for that reason.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateHostPVPBubbleIcon(this));
}

Engine::Routine UI_Actor::UpdateHostPVPBubbleIcon(Engine::Ref<UI_Actor> self) {
  if (!StillThere(self)) co_return;
  // Hides the previous picture until the new one has arrived.
  SetObjectActive(self->hostIcon.get(), false);
  std::shared_ptr<MiniGameDef> game = self->_currentHostPVPMiniGameDef;
  if (!game || !LevelChartData::GetDefWithDefID(game->levelRef, false)) {
    Dbg::LogError("Invalid minigame level def");
    co_return;
  }
  std::shared_ptr<ImageDef> image = ImageChartData::GetDefWithDefID(game->imageRef, false);
  if (!image) {
    Dbg::LogError("imageDef is NULL");
    co_return;
  }
  // The callback below writes into these locals by reference. They live in this coroutine's frame,
  // which stays suspended while the download runs.
  Engine::Ref<Engine::Texture> loaded;
  bool done = false;
  Engine::Routine download = SharedUtils::DownloadIconUsingImageDef(
      image, Engine::Ref<Engine::RawImage>(self->hostIcon.get()), SharedUtils::EImageQuality::DeviceHigh,
      [&loaded, &done](Engine::Texture* t) {
        loaded = t;
        done = true;
      },
      false);
  co_yield std::move(download);
  if (!StillThere(self)) co_return;
  if (!loaded) {
    Dbg::LogError("asset is NULL");
    co_return;
  }
  // The offer may have ended during the download, and the icon must not turn up in a plain chat
  // bubble.
  if (self->_currentBubbleState != BubbleState::HostPVP && self->_currentBubbleState != BubbleState::HostPVPChat) co_return;
  if (Engine::RawImage* icon = self->hostIcon.get()) {
    icon->SetTexture(loaded.get());
    SetObjectActive(icon, true);
  }
}

// Takes away the bubble on this screen only; CloseHostPVP also informs the server.
void UI_Actor::HideHostPVPBubble() {
  if (_currentBubbleState == BubbleState::HostPVP || _currentBubbleState == BubbleState::HostPVPChat)
    SetCurrentBubbleState(BubbleState::Off);
}

void UI_Actor::CloseHostPVP() {
  HideHostPVPBubble();
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  // Only the host may withdraw the offer on the server. For another player's overlay closing stays
  // local.
  if (me && CachedSFSUserID() == me->sfsUserId()) ChatXtHandler::ClearHostPvp();
}

void UI_Actor::ShowHostTradeBubble(const std::shared_ptr<TradeItem>& listing, const std::shared_ptr<BaseDef>& itemDef) {
  if (!listing || !itemDef || _currentUIActorVisibilityState != UIActorVisibilityState::Visible) return;
  // Both must be stored before the state changes: the definition supplies the text, and the
  // listing is what an accepting player sends on.
  _currentHostTradeItemDef = itemDef;
  _currentHostTradeItem = listing;
  SetCurrentBubbleState(BubbleState::HostTrade);
  SetTitle(kHostTradeTitle);
  if (chatBubbleBG) chatBubbleBG->sprite = spriteChatBubbleUsername;
  ShowTitle(true);
  if (hostIcon && spriteTradeIcon) hostIcon->SetTexture(spriteTradeIcon->texture());
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(SpawnTradeItemModel(this, listing));
}

// Builds the offered item in the bubble, either as a flat picture or as a small turning model. It
// waits several times, so it checks after each wait that the overlay still exists and, at the end,
// that its model is still the current one.
Engine::Routine UI_Actor::SpawnTradeItemModel(Engine::Ref<UI_Actor> self, std::shared_ptr<TradeItem> listing) {
  if (!StillThere(self)) co_return;
  if (Engine::GameObject* old = self->_tradeItemModel.get()) {
    Engine::Object::Destroy(old);
    self->_tradeItemModel = nullptr;
    // Gives the destroyed model a frame to disappear before the new one takes its place under the
    // same parent.
    co_yield nullptr;
    if (!StillThere(self)) co_return;
  }
  Engine::Transform* parent = self->modelParent.get();
  std::shared_ptr<BaseDef> def = self->_currentHostTradeItemDef;
  if (!parent || !def) co_return;
  // An empty object goes in first as the root that the item is then loaded into.
  Engine::GameObject* model = Engine::GameObject::Create(def->defName);
  model->transform()->SetParent(parent, false);
  model->transform()->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
  model->transform()->SetLocalScale(Engine::Vector3::one());
  for (Engine::Transform* t : model->GetComponentsInChildren<Engine::Transform>(true)) t->gameObject()->SetLayer(parent->gameObject()->layer());
  self->_tradeItemModel = model;
  SharedUtils::ModelColors colors;
  std::shared_ptr<PurchasedItemInfo> item = listing ? listing->info : nullptr;
  // Items that can be coloured pass on their four colours; for others the set stays at its
  // default.
  if (auto* colored = dynamic_cast<IColoredItemInfo*>(item.get()))
    colors = {colored->color1DefID(), colored->color2DefID(), colored->color3DefID(), colored->color4DefID()};
  Engine::Routine build = SharedUtils::GetModel(Engine::Ref<Engine::GameObject>(model), self->tradeItemTextureTarget,
                                                def, colors, {}, nullptr, item, false, nullptr);
  co_yield std::move(build);
  co_yield nullptr;
  // A newer offer may have replaced the model during loading; the coroutine for the older one then
  // stops without touching the new model.
  if (!StillThere(self) || self->_tradeItemModel.get() != model) co_return;
  Engine::UITexture* flat = self->tradeItemTextureTarget.get();
  // Items that produce a texture are shown as an image, and the steps for a 3D model below are
  // skipped.
  if (flat && flat->texture) {
    if (Engine::RawImage* image = self->tradeItemImage.get()) {
      image->SetEnabled(true);
      image->SetTexture(flat->texture.get());
    }
    co_return;
  }
  if (Engine::RawImage* image = self->tradeItemImage.get()) image->SetEnabled(false);
  model->transform()->SetLocalScale(Engine::Vector3::one() * 0.3f);
  if (model->transform()->childCount() > 0) {
    Engine::Ref<Engine::Transform> turned = model->transform()->GetChild(0);
    // Removes the depth offset of the item, so that it sits in the plane of the bubble while it
    // turns.
    Engine::Vector3 p = turned->localPosition();
    p.z = 0;
    turned->SetLocalPosition(p);
    auto spin = Engine::Tween::To(
        [turned] {
          Engine::TweenValue v;
          if (turned) v.v[0] = turned->localEulerAngles().y;
          return v;
        },
        [turned](Engine::TweenValue v) {
          if (!turned) return;
          Engine::Vector3 e = turned->localEulerAngles();
          e.y = v.v[0];
          turned->SetLocalEulerAngles(e);
        },
        Engine::TweenValue{{360, 0, 0, 0}}, 1, 4.0f);
    spin->SetEase(Engine::Ease::Linear);
    spin->SetRelative(true);
    spin->SetLoops(-1, Engine::LoopType::Incremental);
    spin->SetId(Engine::TweenId(static_cast<const Engine::Object*>(turned.get())));
  }
  for (Engine::MeshCollider* collider : parent->gameObject()->GetComponentsInChildren<Engine::MeshCollider>(true))
    Engine::Object::Destroy(collider);
}

void UI_Actor::HideHostTradeBubble() {
  if (_currentBubbleState != BubbleState::HostTrade && _currentBubbleState != BubbleState::HostTradeChat) return;
  // The model was made for this offer alone, so it goes together with the bubble.
  if (Engine::GameObject* model = _tradeItemModel.get()) Engine::Object::Destroy(model);
  _tradeItemModel = nullptr;
  SetCurrentBubbleState(BubbleState::Off);
}

void UI_Actor::CloseHostTrade() {
  HideHostTradeBubble();
  if (_isLocal) Dbg::LogError("A hosted trade cannot be cleared on the server");
}

// Joins a hosted game or opens a trade request, depending on what the bubble offers. The local
// player cannot accept their own offer.
void UI_Actor::OnHostAcceptButtonClick() {
  if (_isLocal || !_actor) return;
  if (_currentBubbleState == BubbleState::HostPVP || _currentBubbleState == BubbleState::HostPVPChat) {
    const std::shared_ptr<ActorInfo> record = _actor->info();
    // A record without a hosted game yields an empty id, and the request and the analytics event
    // are sent with it.
    const std::string game = record && record->hostPvpDef ? record->hostPvpDef->defID : std::string();
    if (_actor->userInfo) MinigameXtHandler::JoinHostedPVP(_actor->userInfo->userName(), game);
    RemoteAnalyticsManager::LogEventWithUUID("pvp_join", false, {{"minigame_def_id", game}});
  } else if (_currentBubbleState == BubbleState::HostTrade || _currentBubbleState == BubbleState::HostTradeChat) {
    // Players who may not trade get an explanation and no request window.
    if (UserInfo::Me::CanTrade)
      UI_Window_Trade_Request::Open(_actor->userInfo, _currentHostTradeItem);
    else
      KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString(kCannotTradeText), ItemDefs::LocalizedString(kCannotTradeTitle));
  }
}

// Closes whatever the shared bubble currently shows; with no host offer up, it falls back to
// closing plain chat.
void UI_Actor::OnHostCloseButtonClick() {
  if (_currentBubbleState == BubbleState::HostTrade || _currentBubbleState == BubbleState::HostTradeChat)
    CloseHostTrade();
  else if (_currentBubbleState == BubbleState::HostPVP || _currentBubbleState == BubbleState::HostPVPChat)
    CloseHostPVP();
  else
    HideChatBubble();
}

void UI_Actor::OnApplicationPause(bool paused) {
  // Leaving the app withdraws the player's own hosted game and clears other offers and chat
  // bubbles from the screen, since nobody is there to answer them.
  if (paused) OnHostCloseButtonClick();
}

void UI_Actor::UpdateCurrentBubblePosition() {
  Engine::RectTransform* bubble = GetCurrentBubbleTransform();
  if (!bubble) return;
  const Engine::Vector2 p = GetUIPositionWithNode(ChatBubbleNode()) / CanvasScale();
  bubble->SetAnchoredPosition(p);
  // The reply button is placed separately, half the bubble's upper extent above the bubble's own
  // point, so it moves along with the actor.
  if (Engine::GameObject* reply = _replyButtonGObj.get())
    if (auto* rect = reply->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({p.x, p.y + bubble->rect().yMax() / 2});
}

// --- emotes ---

void UI_Actor::ShowEmote(const std::shared_ptr<AvatarEmoteDef>& def, const std::string& optionalData, bool localOnly) {
  // Handles two kinds. A persistent emote becomes a model on the body, one at a time, while any
  // other loads an icon for the emote bubble. Nothing happens while the overlay is hidden.
  if (!def || _currentUIActorVisibilityState != UIActorVisibilityState::Visible) return;
  const bool hostGame = _currentBubbleState == BubbleState::HostPVP || _currentBubbleState == BubbleState::HostPVPChat;
  // An emote that stays put does not displace a hosted game. One with a duration goes on, and the
  // host bubble is closed when the emote state is entered.
  if (def->duration == 0 && hostGame) return;
  if (localOnly && !_isLocal) return;
  if (def->isPersistent) {
    // One load at a time: a second would share the same definition field with the first. The
    // coroutine releases this handle when it ends.
    if (_loadPersistentEmoteRoutine.IsRunning()) {
      Dbg::LogError("A persistent emote is still loading on " + (_actor ? _actor->gameObject()->name() : std::string()));
      return;
    }
    // The same tray shown again is an update of what is left on it, so the model stays and only
    // its pieces are adjusted.
    if (_currentPersistentEmoteState == PersistentEmoteState::Active && _currentPersistentEmoteDef &&
        _currentPersistentEmoteDef->defID == def->defID) {
      const std::optional<SharedEmoteOptions> options = ReadOptions(optionalData);
      if (options && options->type == SharedEmoteOptionType::Tray) {
        for (int32_t i = 1; i <= def->sharedChildMeshCount; ++i) {
          Engine::Transform* piece = GetSharedEmoteMeshWithIndex(i);
          // Pieces that are already gone stay gone, so an update can only take away. With 4 pieces
          // and a list of 1 and 3, pieces 2 and 4 are switched off.
          if (!piece || !piece->gameObject()->activeInHierarchy()) continue;
          const bool listed = std::find(options->actMeshIDs.begin(), options->actMeshIDs.end(), i) != options->actMeshIDs.end();
          piece->gameObject()->SetActive(listed);
        }
        return;
      }
    }
    // Must come before the new definition is stored, as it clears that field along with the old
    // model.
    SetCurrentPersistentEmoteState(PersistentEmoteState::Off);
    if (_actor && _actor->info()) {
      // Kept in the actor's record too, where ApplyPersistentEmote later reads the tray data to
      // work out what remains.
      _actor->info()->persistentEmote = def;
      _actor->info()->persistentEmoteData = optionalData;
    }
    _currentPersistentEmoteDef = def;
    if (GCR* runner = GCR::instance())
      _loadPersistentEmoteRoutine = runner->StartCoroutine(LoadAndShowPersistentEmote(this, optionalData));
  } else {
    // The definition is set as soon as loading starts, so a repeat is ignored while the icon loads
    // as well as while it shows.
    if (_currentEmoteBubbleDef && _currentEmoteBubbleDef->defID == def->defID) return;
    _currentEmoteBubbleDef = def;
    DBG_LOG("#Overlay# " + (_actor ? _actor->gameObject()->name() : std::string()) + " shows emote " + def->defID);
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(LoadAndShowEmoteBubble(this));
  }
  StyleEmoteBubble(*def);
}

// Separates staying emotes from timed ones: a duration of 0 gives a blue bubble at 0.7 size with
// the icon at rest, anything else a white one with a moving icon. Missing parts are logged and the
// remaining ones are still styled.
void UI_Actor::StyleEmoteBubble(const AvatarEmoteDef& def) {
  Engine::Image* image = emoteBubbleTrans ? emoteBubbleTrans->GetComponent<Engine::Image>() : nullptr;
  TweenAnimator* animator = emoteBubbleIcon ? emoteBubbleIcon->GetComponent<TweenAnimator>() : nullptr;
  const std::string owner = gameObject() ? gameObject()->name() : std::string();
  if (!image) Dbg::LogError("The emote bubble has no image on " + owner);
  if (!animator) Dbg::LogError("The emote icon has no tween animator on " + owner);
  const bool still = def.duration == 0;
  if (image) image->color = still ? Rgb(114, 191, 255) : Engine::Color::white();
  if (animator) animator->SetEnabled(!still);
  if (emoteBubbleTrans) {
    // The staying size applies to pets too; their smaller 0.6 is used only for timed emotes.
    const float scale = still ? 0.7f : (dynamic_cast<Actor_Pet*>(_actor.get()) ? 0.6f : 1.0f);
    emoteBubbleTrans->transform()->SetLocalScale(Engine::Vector3::one() * scale);
  }
}

Engine::Routine UI_Actor::LoadAndShowEmoteBubble(Engine::Ref<UI_Actor> self) {
  if (!StillThere(self)) co_return;
  // HideEmoteBubbleRoutine waits for this flag, so it must be cleared on the paths that carry on
  // after the load.
  self->isEmoteLoading = true;
  std::shared_ptr<AvatarEmoteDef> def = self->_currentEmoteBubbleDef;
  if (!def) {
    self->isEmoteLoading = false;
    co_return;
  }
  Engine::Ref<Engine::Sprite> loaded;
  if (CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance()) {
    Engine::Routine load = cache->GetCachedObject<Engine::Sprite>(
        def->bundleID, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
        [&loaded](Engine::Sprite* s) { loaded = s; });
    co_yield std::move(load);
  }
  if (!StillThere(self)) co_return;
  self->isEmoteLoading = false;
  // The emote may have been dropped during loading, because leaving the Emote state clears the
  // definition.
  if (!self->_currentEmoteBubbleDef) co_return;
  // The icon is set before the bubble appears, so the previous emote is not seen for a moment.
  self->SetEmoteBubbleIcon(loaded.get());
  self->SetCurrentBubbleState(BubbleState::Emote);
}

void UI_Actor::SetEmoteBubbleIcon(Engine::Sprite* sprite) {
  if (emoteBubbleIcon) emoteBubbleIcon->sprite = sprite;
}

void UI_Actor::HideEmoteBubble() {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(HideEmoteBubbleRoutine(this));
}

Engine::Routine UI_Actor::HideEmoteBubbleRoutine(Engine::Ref<UI_Actor> self) {
  // Acts only on a bubble that is showing an emote. If another icon is still loading, it waits, so
  // that the load cannot bring the bubble back after it was hidden.
  if (!self || self->_currentBubbleState != BubbleState::Emote) co_return;
  while (self && self->isEmoteLoading) co_yield nullptr;
  if (self) self->SetCurrentBubbleState(BubbleState::Off);
}

// Pieces are found by name and numbered from 1, so index 2 stands for "Piece_2". Null means that
// there is no model or no such piece.
Engine::Transform* UI_Actor::GetSharedEmoteMeshWithIndex(int32_t index) const {
  Engine::GameObject* built = _currentPersistentEmoteObject.get();
  return built ? CoreTransformExtensions::FindChildByName(built->transform(), "Piece_" + std::to_string(index)) : nullptr;
}

Engine::Transform* UI_Actor::GetSharedEmoteBaseMesh() const {
  Engine::GameObject* built = _currentPersistentEmoteObject.get();
  return built ? CoreTransformExtensions::FindChildByName(built->transform(), "Base") : nullptr;
}

// Lists the pieces that are still to be had: on a tray of 4 with piece 2 taken, the result is 1, 3
// and 4.
std::vector<int32_t> UI_Actor::AvailableSharedEmoteMeshIndices() const {
  std::vector<int32_t> out;
  if (!_currentPersistentEmoteObject || !_currentPersistentEmoteDef) return out;
  for (int32_t i = 1; i <= _currentPersistentEmoteDef->sharedChildMeshCount; ++i)
    if (Engine::Transform* piece = GetSharedEmoteMeshWithIndex(i); piece && piece->gameObject()->activeInHierarchy())
      out.push_back(i);
  return out;
}

// Waits for the overlay to be active and the body to be built, loads the effect and the model, and
// hands the result to ApplyPersistentEmote. Until that call the built model belongs to this
// coroutine, which has to destroy it when it gives up.
Engine::Routine UI_Actor::LoadAndShowPersistentEmote(Engine::Ref<UI_Actor> self, std::string optionalData) {
  // Every way out releases the load (a failed load would otherwise refuse later emotes for good).
  struct Release {
    Engine::Ref<UI_Actor> overlay;
    ~Release() {
      if (overlay) overlay->_loadPersistentEmoteRoutine = Engine::Coroutine();
    }
  } release{self};
  while (self && !self->gameObject()->activeInHierarchy()) co_yield nullptr;
  while (StillThere(self) && !self->_actorMesh->finishedBuilding()) co_yield nullptr;
  if (!StillThere(self)) co_return;
  std::shared_ptr<AvatarEmoteDef> def = self->_currentPersistentEmoteDef;
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  if (!def || !cache) co_return;
  // A persistent emote and a hosted game exclude each other, so the offer is withdrawn first.
  self->CloseHostPVP();
  Engine::Ref<Engine::GameObject> effect;
  if (CoreBundleManager* bundles = CoreBundleManager::coreInstance()) {
    Engine::Routine load = bundles->LoadBundledAsset<Engine::GameObject>(
        "FX/Emote/", [&effect](Engine::GameObject* g) { effect = g; }, BundleLoadType::LoadAsset, BundleQueue::Default,
        AssetQualityLevel::Low);
    co_yield std::move(load);
    if (!StillThere(self)) co_return;
  }
  Engine::Ref<Engine::GameObject> built;
  // Some emotes are assembled from lists of parts, others come as one ready model.
  if (!def->persistentListsDefIDs.empty()) {
    Engine::Routine pieces = BuildPersistentEmoteFromLists(self, optionalData, built);
    co_yield std::move(pieces);
    if (!StillThere(self)) {
      // Nobody else knows this model yet, so without this it would stay in the scene after its
      // overlay has gone.
      if (built) Engine::Object::Destroy(built.get());
      co_return;
    }
  } else {
    Engine::Ref<Engine::GameObject> model;
    Engine::Routine load = cache->GetCachedObject<Engine::GameObject>(
        def->bundleID + "/Model_HQ/", self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
        [&model](Engine::GameObject* g) { model = g; });
    co_yield std::move(load);
    if (!StillThere(self)) co_return;
    // The cache hands out a shared asset, so the overlay works on its own instance.
    if (model) built = Engine::GameObject::Instantiate(*model);
  }
  if (effect)
    if (Engine::Transform* node = self->_actorMesh->OffsetBase()) {
      Engine::GameObject* fx = Engine::GameObject::Instantiate(*effect, node, false);
      fx->transform()->SetLocalPosition(Engine::Vector3::zero());
      fx->transform()->SetLocalScale(Engine::Vector3::one() * def->scale);
    }
  // If another emote has been chosen during the load, this model is out of date and is destroyed.
  if (!built || self->_currentPersistentEmoteDef != def) {
    if (built) Engine::Object::Destroy(built.get());
    Dbg::LogError("UI_Actor is broken");
    co_return;
  }
  self->ApplyPersistentEmote(built.get(), optionalData);
}

// Takes over the model: it is destroyed if it cannot be attached, otherwise kept until the state
// leaves Active. The options then decide whether the actor shows a whole tray or a single piece
// taken from one.
void UI_Actor::ApplyPersistentEmote(Engine::GameObject* built, const std::string& optionalData) {
  std::shared_ptr<AvatarEmoteDef> def = _currentPersistentEmoteDef;
  Engine::Transform* node = _actorMesh ? _actorMesh->OffsetBase() : nullptr;
  if (!built || !def || !node) {
    if (built) Engine::Object::Destroy(built);
    Dbg::LogError("UI_Actor is broken");
    return;
  }
  // Set before any piece is looked up, because the look-ups search this object.
  _currentPersistentEmoteObject = built;
  _currentPersistentEmoteState = PersistentEmoteState::Active;
  // Parenting without keeping the world position lets the following lines place and scale the
  // model relative to the actor's body.
  built->transform()->SetParent(node, false);
  built->transform()->SetLocalPosition(Engine::Vector3::zero());
  built->transform()->SetLocalScale(Engine::Vector3::one() * def->scale);
  const std::optional<SharedEmoteOptions> options = ReadOptions(optionalData);
  if (options) {
    // A single piece in somebody's hand: the tray and the other pieces are hidden, and the
    // remaining one moves from its place on the tray to the centre.
    if (options->type == SharedEmoteOptionType::Single) {
      if (Engine::Transform* base = GetSharedEmoteBaseMesh()) base->gameObject()->SetActive(false);
      for (int32_t i = 1; i <= def->sharedChildMeshCount; ++i)
        if (Engine::Transform* piece = GetSharedEmoteMeshWithIndex(i); piece && i != options->meshID)
          piece->gameObject()->SetActive(false);
      if (Engine::Transform* taken = GetSharedEmoteMeshWithIndex(options->meshID)) taken->SetLocalPosition(Engine::Vector3::zero());
      const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
      // Here another actor's emote affects the local player: the piece was taken from their tray,
      // so their client has to remove it there.
      if (me && options->userID == me->sfsUserId() && options->meshID != -1) {
        ActorBase* mine = UserInfo::Me::CurrentAvatar();
        std::shared_ptr<ActorInfo> record = mine ? mine->info() : nullptr;
        std::optional<SharedEmoteOptions> tray = record ? ReadOptions(record->persistentEmoteData) : std::nullopt;
        if (tray) {
          auto& left = tray->actMeshIDs;
          if (auto at = std::find(left.begin(), left.end(), options->meshID); at != left.end()) {
            // With pieces 1, 2 and 3 on the tray and 2 taken, 1 and 3 remain and are sent out as
            // the new list. An id that is no longer listed changes nothing, so the same piece is
            // not removed twice.
            left.erase(at);
            // An empty tray is cleared on the server; otherwise the shorter list is played again
            // as an emote of the local avatar.
            if (left.empty())
              ChatXtHandler::ClearPersistentEmote();
            else if (Avatar_Local* local = Avatar_Local::instance())
              local->Emote(def, tray->ToJson(), false);
          }
        }
      }
    } else if (options->type == SharedEmoteOptionType::Tray) {
      // Switches each piece both ways, unlike the update in ShowEmote, because a freshly built
      // model shows them in their default state.
      for (int32_t i = 1; i <= def->sharedChildMeshCount; ++i)
        if (Engine::Transform* piece = GetSharedEmoteMeshWithIndex(i))
          piece->gameObject()->SetActive(std::find(options->actMeshIDs.begin(), options->actMeshIDs.end(), i) !=
                                         options->actMeshIDs.end());
    }
  }
  // Only another player's tray can be tapped. A meshID of -1 marks the whole tray; a piece in
  // somebody's hand has its own number and is not offered again.
  if (!_isLocal && options && !def->sharedChildrenDefIDs.empty() && options->meshID == -1)
    for (int32_t i = 1; i <= def->sharedChildMeshCount; ++i)
      if (Engine::Transform* piece = GetSharedEmoteMeshWithIndex(i)) {
        MakeTappable(piece->gameObject());
        auto* tap = EnsureEmotePart<InteractableEmote>(piece->gameObject());
        tap->sharedTapEmoteID = def->sharedChildrenDefIDs.front();
        // Remembers which piece was tapped, using the same numbering from 1 as the mesh names and
        // the option lists.
        tap->sharedTapEmoteIndex = i;
      }
  // Eating is reserved for the owner, so the touch parts are added only on their own client.
  if (_isLocal && def->isEdible) {
    MakeTappable(built);
    EnsureEmotePart<EdibleEmote>(built);
  }
}

void UI_Actor::UpdatePersistentEmote(float dt) {
  Engine::GameObject* built = _currentPersistentEmoteObject.get();
  if (!_currentPersistentEmoteDef || !built || !_actorMesh) return;
  Engine::Transform* t = built->transform();
  // Turns the model about its own up axis at 40 degrees a second, independent of the frame rate.
  t->SetRotation(Engine::Quaternion::AngleAxis(dt * 40, t->up()) * t->rotation());
  // While the eating animation plays, the model also shrinks by 1 unit of scale per second.
  if (_actorMesh->CurrentAnimationName() != "Action_Eat") return;
  const float next = t->localScale().x - dt;
  // The lower limit keeps the scale above zero, where the model would become degenerate or turn
  // inside out.
  t->SetLocalScale(Engine::Vector3::one() * std::max(next, 0.01f));
  // Each client shrinks the model it shows, but only the owner ends the emote on the server.
  if (next <= 0 && _isLocal) {
    ChatXtHandler::ClearPersistentEmote();
    if (Avatar_Local* local = Avatar_Local::instance()) local->Action(kEatAction);
  }
}

// --- off-screen tag ---

Engine::Vector3 UI_Actor::WorldToScreenPointProjected(const Engine::Camera* camera, Engine::Vector3 p) {
  if (!camera) return {};
  const Engine::Vector3 forward = camera->transform()->forward();
  const float k = Engine::Vector3::Dot(forward, p - camera->transform()->position());
  // A point behind the camera would project mirrored, so it is moved along the view direction to
  // just in front. At a depth of -10 it moves forward by 10.1 and ends at a depth of about 0.1,
  // keeping its sideways offset.
  if (k <= 0) p = p - forward * (k * 1.01f);
  return camera->WorldToScreenPoint(p);
}

// Finds where the line from the screen centre towards p meets a frame lying b inside the edge. On
// an 800 by 600 screen with b at 30 and p straight to the right, the angle is 90 degrees, the side
// edge is 370 away and the result is (770, 300).
Engine::Vector3 UI_Actor::ScreenPointEdgeClamp(Engine::Vector2 r, Engine::Vector3 p, float b, float& angle) {
  const Engine::Vector2 c = r / 2;
  Engine::Vector2 d{p.x - c.x, p.y - c.y};
  const float length = d.magnitude();
  // A point almost at the centre has no usable direction, and dividing by its length would blow
  // up.
  d = length < 0.00001f ? Engine::Vector2{} : d / length;
  // The swapped arguments measure the angle from straight up, growing towards the right.
  const float theta = std::atan2(d.x, d.y);
  angle = theta * 180.0f / 3.14159265f;
  // Distances to the horizontal and the vertical edge along that direction; the smaller is the
  // edge met first. Adding 90 degrees turns the cosine into a sine apart from the sign, which fabs
  // removes.
  const float t = std::min(std::fabs((c.y - b) / std::cos(theta)), std::fabs((c.x - b) / std::cos(theta + 3.14159265f / 2)));
  return {c.x + d.x * t, c.y + d.y * t, 0};
}

void UI_Actor::UpdateOffscreenTags(float dt) {
  const int32_t frame = Engine::Time::frameCount();
  // The first call in a frame resets the counts, so they describe only the tags placed in this
  // frame.
  if (_offscreenEdgeLastFrame != frame) {
    _offscreenEdgeLastFrame = frame;
    for (int32_t z = 0; z <= 360; z += _offscreenZoneDegrees) _offscreenZoneCount[z] = 0;
  }
  Engine::Camera* camera = CurrentCamera();
  Engine::Transform* base = BaseNode();
  if (!camera || !base || !rectOffscreenTag) return;
  const Engine::Vector3 s3 = WorldToScreenPointProjected(camera, base->position()) / CanvasScale();
  const Engine::Vector3 v = camera->ScreenToViewportPoint(s3);
  float alpha = canvasGroupOffscreenTag ? canvasGroupOffscreenTag->alpha : _offscreenLastAlpha;
  // On screen the tag is not needed: it fades out and is switched off once its opacity is down to
  // zero, with the edge distance reset to 5 for its next appearance.
  if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) {
    if (alpha <= 0) {
      _offscreenLastEdgeBuffer = 5;
      _offscreenLastAlpha = 0;
      SetObjectActive(rectOffscreenTag.get(), false);
    } else {
      _offscreenLastAlpha = alpha + (0 - alpha) * std::clamp(dt * 3, 0.0f, 1.0f);
      _offscreenLastEdgeBuffer += (5 - _offscreenLastEdgeBuffer) * std::clamp(dt, 0.0f, 1.0f);
    }
  } else {
    const Engine::Vector2 size{static_cast<float>(Engine::Screen::width()) / CanvasScale(),
                               static_cast<float>(Engine::Screen::height()) / CanvasScale()};
    Engine::Vector2 d{s3.x - size.x / 2, s3.y - size.y / 2};
    const float length = d.magnitude();
    d = length < 0.00001f ? Engine::Vector2{} : d / length;
    float angle = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
    if (angle < 0) angle += 360;
    // Rounds the direction to the nearest zone. If zones were 30 degrees wide, 47 degrees would
    // give 47/30 = 1.57, rounded to 2, hence zone 60.
    int32_t zone = static_cast<int32_t>(std::nearbyint(angle / static_cast<float>(_offscreenZoneDegrees))) * _offscreenZoneDegrees;
    if (zone >= 361) zone = 0;
    // Counts this tag in its zone. Further tags in the same direction aim for 20, 30 and so on
    // from the edge instead of 10, so they line up inwards and do not cover each other.
    const int32_t count = ++_offscreenZoneCount[zone];
    SetObjectActive(rectOffscreenTag.get(), true);
    _offscreenLastAlpha = alpha + (1 - alpha) * std::clamp(dt * 3, 0.0f, 1.0f);
    // Eases towards that distance, so a tag glides to its new place when its rank in the zone
    // changes.
    _offscreenLastEdgeBuffer += (static_cast<float>(count) * 10 - _offscreenLastEdgeBuffer) * std::clamp(dt, 0.0f, 1.0f);
    float out = 0;
    const Engine::Vector3 at = ScreenPointEdgeClamp(size, s3, _offscreenLastEdgeBuffer + 30, out);
    rectOffscreenTag->SetAnchoredPosition({at.x, at.y});
  }
  if (canvasGroupOffscreenTag) canvasGroupOffscreenTag->alpha = _offscreenLastAlpha;
}

// --- the actor's own loading spiral ---

void UI_Actor_LoadingSpiral::SetLoadingSpiralActive(bool on) {
  // The request is remembered even when there is no spiral object to switch.
  active_ = on;
  if (Engine::GameObject* spiral = groupLoadingSpiral.get(); spiral && spiral->activeSelf() != on) spiral->SetActive(on);
}

bool UI_Actor_LoadingSpiral::active() const { return active_; }

Engine::Transform* UI_Actor_LoadingSpiral::CachedCameraTrans() {
  // Tries again on later calls until a player camera exists, then keeps its transform.
  if (!_cachedCameraTrans)
    if (PlayerCamera* player = PlayerCamera::instance())
      if (Engine::Camera* camera = player->CachedCamera()) _cachedCameraTrans = camera->transform();
  return _cachedCameraTrans.get();
}

void UI_Actor_LoadingSpiral::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (groupLoadingSpiral && groupLoadingSpiral->activeSelf()) CachedCameraTrans();
}

// --- the actors' overlay hooks ---

UI_Actor* ActorOverlay::Of(ActorBase& actor, Engine::Ref<UI_Actor>& kept) {
  KVRTWindowManager* windows = KVRTWindowManager::instance();
  UI_Actor_Canvas* canvas = UI_Actor_Canvas::instance();
  if (!windows || !canvas) return nullptr;
  if (UI_Actor* cached = kept.get()) return cached;
  Engine::GameObject* made =
      windows->uiActorTemplate() ? Engine::GameObject::Instantiate(*windows->uiActorTemplate()) : nullptr;
  if (!made) {
    Dbg::LogError("UI_Actor clone is null", &actor);
    return nullptr;
  }
  // Attached before InitWithActor, which starts its coroutine only if the object is active in the
  // hierarchy.
  made->transform()->SetParent(canvas->transform(), false);
  UI_Actor* overlay = made->GetComponent<UI_Actor>();
  if (!overlay) overlay = made->AddComponent<UI_Actor>();
  // Stored before the initialisation, so a request for this overlay made during it finds this one
  // and does not create a second.
  kept = overlay;
  overlay->InitWithActor(&actor);
  return overlay;
}

void ActorOverlay::Destroy(const Engine::Ref<UI_Actor>& kept) {
  // Destroys the whole clone and not just the component, so the bubbles and the name bar go with
  // it.
  if (UI_Actor* overlay = kept.get()) Engine::Object::Destroy(overlay->gameObject());
}

// Unlike the overlay, the spiral hangs on the actor itself in the world and not on the canvas.
// That explains the scale of 0.002, which brings interface units down to world size. It is made
// only once a HUD exists, so null is a possible answer.
UI_Actor_LoadingSpiral* ActorOverlay::SpiralOf(ActorBase& actor, Engine::Ref<UI_Actor_LoadingSpiral>& kept) {
  if (!kept && IHud::instance()) {
    KVRTWindowManager* windows = KVRTWindowManager::instance();
    if (windows && windows->uiActorLoadingTemplate()) {
      Engine::GameObject* made = Engine::GameObject::Instantiate(*windows->uiActorLoadingTemplate());
      UI_Actor_LoadingSpiral* spiral = made->GetComponent<UI_Actor_LoadingSpiral>();
      if (!spiral) spiral = made->AddComponent<UI_Actor_LoadingSpiral>();
      made->transform()->SetParent(actor.transform(), false);
      made->transform()->SetLocalScale(Engine::Vector3::one() * 0.002f);
      made->transform()->SetLocalPosition(Engine::Vector3::zero());
      made->transform()->SetLocalRotation(Engine::Quaternion::identity());
      kept = spiral;
    }
  }
  return kept.get();
}

void ActorOverlay::SetSpiralActive(const Engine::Ref<UI_Actor_LoadingSpiral>& kept, bool active) {
  if (UI_Actor_LoadingSpiral* spiral = kept.get()) spiral->SetActive(active);
}

// This and the other hooks that take a plain overlay pointer pass the call straight on without a
// null check, so callers must first make sure that Of returned an overlay.
void ActorOverlay::ShowChat(UI_Actor* overlay, const std::string& text) { overlay->ShowChat(text); }

void ActorOverlay::HideChat(UI_Actor* overlay) { overlay->HideChatBubble(); }

void ActorOverlay::ShowHostPVP(UI_Actor* overlay, const std::shared_ptr<MiniGameDef>& def) {
  overlay->ShowHostPVPBubble(def);
}

void ActorOverlay::HideHostPVP(UI_Actor* overlay) { overlay->HideHostPVPBubble(); }

void ActorOverlay::CloseHostPVP(UI_Actor* overlay) { overlay->CloseHostPVP(); }

void ActorOverlay::ShowHostTrade(UI_Actor* overlay, const std::shared_ptr<TradeItem>& listing,
                                 const std::shared_ptr<BaseDef>& itemDef) {
  overlay->ShowHostTradeBubble(listing, itemDef);
}

void ActorOverlay::HideHostTrade(UI_Actor* overlay) { overlay->HideHostTradeBubble(); }

void ActorOverlay::ShowEmote(UI_Actor* overlay, const std::shared_ptr<AvatarEmoteDef>& def, const std::string& data,
                             bool localOnly) {
  overlay->ShowEmote(def, data, localOnly);
}

void ActorOverlay::HideEmote(UI_Actor* overlay) { overlay->HideEmoteBubble(); }

void ActorOverlay::HidePersistentEmote(UI_Actor* overlay) { overlay->HidePersistentEmote(); }

void ActorOverlay::RefreshNameBar(UI_Actor* overlay) { overlay->RefreshNameBar(); }

void ActorOverlay::DisableLoadingSpiral(UI_Actor* overlay) { overlay->DisableLoadingSpiral(); }
