#pragma once
// The actor overlay: one `UI_Actor` per actor that uses overlays, under the single screen-space
// canvas `UI_Actor_Canvas`, following its actor on screen with the name bar, the loading spiral,
// the chat, thought, emote and host bubbles, the persistent emote and the off-screen tag.
//
// Name bar: Off → Standard (once the actor's record exists, unless a pet or no name bar) →
// Selected on a tap (caption "2577", scale 1.5, for 2 s) → a second tap within that time opens the
// player card. Its alpha fades with the camera's distance: 1 − clamp((d − 8) / 22, 0, 1), hidden
// below 0.5 (beyond 19 units), eased by frame time × 4 on devices above quality 10 and snapped
// below; 1 in the camera's GameControlled mode.
// Bubbles: one at a time (`BubbleState`); chat, thought and host chat lines time out after 8 s,
// emotes after their duration (none for 0), host bubbles never. A host chat line returns to its
// host bubble. The per-frame step counts the time-out only while the overlay is not hidden by the
// terrain camera mode.
// Listeners (not on pets): "Network.uct"/"Network.ucb" tagged with the actor's server user id,
// badge refreshes ("Network.zs", "OnBuddyAdded", "OnBuddyRemoved", "Network.amp", "Network.arn"),
// pack crest and level updates; all removed on destroy. A buddy change refreshes the bar.
// Routines that wait (the host-game icon, the trade model, the emote icon, the persistent emote)
// re-check the overlay, its actor and the actor's mesh after each wait and end when one is gone.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ActorBase;
class ActorMesh;
class AvatarEmoteDef;
class BaseDef;
class CoreAudioSource;
class Message;
class MiniGameDef;
class NameBadgeDef;
struct TradeItem;
class UI_NameBadge;
namespace Engine {
class AudioSource;
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class GameObject;
class Image;
class LayoutElement;
class RawImage;
class RectTransform;
class Sprite;
class Text;
class Transform;
class UITexture;
class UITweenPosition;
class UITweenScale;
}  // namespace Engine

class UI_Actor;

class UI_Actor_Canvas : public SceneBehaviour {
  KVRT_TYPE(UI_Actor_Canvas, SceneBehaviour, "UI_Actor_Canvas")
  KVRT_MEMBERS(UI_Actor_Canvas)

 public:
  UI_Actor_Canvas() = default;
  UI_Actor_Canvas(const UI_Actor_Canvas& other) : SceneBehaviour(other), customCamera(other.customCamera) {}
  static UI_Actor_Canvas* instance() { return instance_.get(); }
  Engine::Canvas* canvas();
  Engine::Ref<Engine::Camera> customCamera;
  Engine::Ref<Engine::CanvasScaler> canvasScaler;
  // The enabled canvas's scaler gets its current width and `height` as reference resolution.
  static void UpdateCanvasScalerResY(float height);
  static bool ShouldHideCanvas();
  // Stable: each element moves left while the comparison of its left neighbour with it is > 0.
  static void InsertionSort(std::vector<UI_Actor*>& list, const std::function<int(UI_Actor*, UI_Actor*)>& compare);
  // The canvas step of a frame (the engine's update calls it).
  void Step();
  const std::vector<UI_Actor*>& lastChildList() const { return _lastChildList; }
  // Forgets the shared re-sort time (tests).
  static void ResetSortClock() { _lastUpdateTime = -1; }

 protected:
  void Awake() override;
  void OnEnable() override { instance_ = this; }
  void OnDisable() override;
  void Start() override;
  void Update() override { Step(); }

 private:
  inline static Engine::Ref<UI_Actor_Canvas> instance_;
  inline static float _lastUpdateTime = -1;
  Engine::Ref<Engine::Canvas> _canvas;
  std::vector<UI_Actor*> _childList, _lastChildList;
  Engine::Ref<Engine::Camera> _defaultWorldCamera;
  bool _defaultCamSet = false;
};

class UI_Actor : public ManagedBehaviour {
  KVRT_TYPE(UI_Actor, ManagedBehaviour, "UI_Actor")
  KVRT_MEMBERS(UI_Actor)

 public:
  enum class UIActorVisibilityState : int32_t { Off = 0, HiddenFromDistance = 1, HiddenFromDirection = 2, Visible = 3 };
  enum class NameBarState : int32_t { Off = 0, Standard = 1, Selected = 2 };
  enum class LoadingSpiralState : int32_t { Off = 0, CreatingAvatar = 1 };
  enum class PersistentEmoteState : int32_t { Off = 0, Active = 1 };
  enum class BubbleState : int32_t {
    Off = 0, Chat = 1, ChatEllipsis = 2, Thought = 3, Emote = 4, HostPVP = 5, HostPVPChat = 6, HostTrade = 7,
    HostTradeChat = 8,
  };

  UI_Actor() = default;
  UI_Actor(const UI_Actor& other);
  ~UI_Actor() override;

  // --- template ---
  Engine::Ref<Engine::GameObject> root;
  Engine::Color _atNameColor{1, 0.5f, 0, 1};
  Engine::Color _atBGColor{1, 1, 0.8f, 1};
  bool _useAtBGColor = false;
  Engine::Ref<CoreAudioSource> clickSound;
  Engine::Ref<UI_NameBadge> nameBadge;
  Engine::Ref<Engine::RectTransform> nameBarPanelTrans, nameBarTrans;
  Engine::Ref<Engine::CanvasGroup> nameBarCanvasGroup;
  Engine::Ref<Engine::RectTransform> chatBubbleTrans;
  Engine::Ref<Engine::Image> chatBubbleBG;
  Engine::Ref<Engine::Text> chatBubbleChatText, chatBubbleTitleText;
  Engine::Ref<Engine::LayoutElement> chatBubbleChatTextLayout;
  Engine::Ref<Engine::RectTransform> _replyButtonTrans;
  Engine::Ref<Engine::GameObject> _replyButtonGObj;
  Engine::Ref<Engine::UITweenPosition> _replyButtonTween;
  Engine::Ref<Engine::Text> _replyButtonText;
  Engine::Ref<Engine::RectTransform> thoughtBubbleTrans;
  Engine::Ref<Engine::Text> thoughtBubbleChatText;
  Engine::Ref<Engine::RectTransform> emoteBubbleTrans;
  Engine::Ref<Engine::Image> emoteBubbleIcon;
  Engine::Ref<Engine::RectTransform> hostCloseButtonTrans, hostAcceptButtonTrans;
  Engine::Ref<Engine::RawImage> hostIcon;
  Engine::Ref<Engine::Transform> modelParent;
  Engine::Ref<Engine::Sprite> spriteTradeIcon, spriteChatBubbleUsername, spriteChatBubble;
  Engine::Ref<Engine::UITexture> tradeItemTextureTarget;
  Engine::Ref<Engine::RawImage> tradeItemImage;
  Engine::Ref<Engine::UITweenScale> tweenChatBubble;
  Engine::Ref<Engine::RectTransform> rectOffscreenTag;
  Engine::Ref<Engine::RawImage> imageOffscreenTagAvatarIcon;
  Engine::Ref<Engine::CanvasGroup> canvasGroupOffscreenTag;
  Engine::Ref<Engine::GameObject> groupNPCButtonYes, groupNPCButtonNo;
  Engine::Ref<Engine::Text> textNPCButtonYes, textNPCButtonNo;
  Engine::Ref<Engine::RectTransform> loadingSpiralTrans;
  float namebarScaleTweenTime = 0.25f;
  float namebarMinScale = 1;
  float namebarMaxScale = 1.5f;

  // --- set-up and frame ---
  void InitWithActor(ActorBase* shown);
  void MOnDestroy() override;
  void MUpdate() override;
  // The per-frame step with the given frame time (MUpdate passes the frame's).
  void Step(float deltaTime);

  // --- states ---
  UIActorVisibilityState CurrentUIActorVisibilityState() const { return _currentUIActorVisibilityState; }
  void SetCurrentUIActorVisibilityState(UIActorVisibilityState state);
  NameBarState CurrentNameBarState() const { return _currentNameBarState; }
  void SetCurrentNameBarState(NameBarState state);
  LoadingSpiralState CurrentLoadingSpiralState() const { return _currentLoadingSpiralState; }
  void SetCurrentLoadingSpiralState(LoadingSpiralState state);
  BubbleState CurrentBubbleState() const { return _currentBubbleState; }
  void SetCurrentBubbleState(BubbleState state);
  BubbleState GetCurrentBubbleOffState() const;
  PersistentEmoteState CurrentPersistentEmoteState() const { return _currentPersistentEmoteState; }
  void SetCurrentPersistentEmoteState(PersistentEmoteState state);
  std::optional<float> currentBubbleTimer() const { return _currentBubbleTimer; }
  Engine::RectTransform* GetBubbleTransform(BubbleState state) const;
  Engine::RectTransform* GetCurrentBubbleTransform() const { return GetBubbleTransform(_currentBubbleState); }

  // --- name bar ---
  void EnableNameBar() { SetCurrentNameBarState(NameBarState::Standard); }
  void DisableNameBar() { SetCurrentNameBarState(NameBarState::Off); }
  void EnableLoadingSpiral() { SetCurrentLoadingSpiralState(LoadingSpiralState::CreatingAvatar); }
  void DisableLoadingSpiral() { SetCurrentLoadingSpiralState(LoadingSpiralState::Off); }
  void SetupNameBadge();
  void RefreshNameBar();
  void UpdateNameBarCrest();
  std::shared_ptr<NameBadgeDef> SelectedNameBarDef();
  void SetNameBarTextureWithDef(const std::shared_ptr<NameBadgeDef>& def);
  void SetNameBarSelected(bool on);
  void OnNameBarClick();
  void OnNameBarPress();
  void OnNameBarRelease();
  void OpenBuddyCard();
  float nameBarAlpha() const;
  bool nameBarShown() const;

  // --- positions and look-ups ---
  Engine::Vector2 GetUIPositionWithNode(Engine::Transform* node);
  Engine::Transform* BaseNode();
  Engine::Transform* ChatBubbleNode();
  Engine::Camera* CurrentCamera() const;
  int32_t CachedSFSUserID();
  bool IsNPC() const;
  bool IsBuddy() const;
  bool isMyAnimal() const { return _isMyAnimal; }
  bool ForceNameTagOff = false;
  float sortID() const { return sortID_; }
  ActorBase* actor() const;
  bool IsInChatBubbleState() const;
  static int CompareUIActor(UI_Actor* a, UI_Actor* b);
  int CompareTo(const UI_Actor* other) const;

  // --- bubbles ---
  void ShowChat(const std::string& text, const std::string& overrideName = "");
  void ShowChatBubble(const std::string& text, const std::string& overrideName = "");
  void HideChatBubble();
  void ShowThoughtBubble(const std::string& text);
  void AdjustChatTextWidth();
  void ShowYesButton(bool on, const std::string& caption, std::function<void()> action);
  void ShowNoButton(bool on, const std::string& caption, std::function<void()> action);
  void OnNPCButton_Yes();
  void OnNPCButton_No();
  void OnChatBubbleClick();
  void ShowReplyButton();
  void OnChatReplyButtonClick();
  void ShowHostPVPBubble(const std::shared_ptr<MiniGameDef>& def);
  void HideHostPVPBubble();
  void CloseHostPVP();
  void ShowHostTradeBubble(const std::shared_ptr<TradeItem>& listing, const std::shared_ptr<BaseDef>& itemDef);
  void HideHostTradeBubble();
  void CloseHostTrade();
  void ShowHostPVPChatBubble(const std::string& text);
  void ShowHostTradeChatBubble(const std::string& text);
  void OnHostAcceptButtonClick();
  void OnHostCloseButtonClick();
  void ShowEmote(const std::shared_ptr<AvatarEmoteDef>& def, const std::string& optionalData, bool localOnly);
  void HideEmoteBubble();
  void HidePersistentEmote() { SetCurrentPersistentEmoteState(PersistentEmoteState::Off); }
  void SetEmoteBubbleIcon(Engine::Sprite* sprite);
  void UpdatePersistentEmote(float deltaTime);
  void UpdateCurrentBubblePosition();
  Engine::Transform* GetSharedEmoteMeshWithIndex(int32_t index) const;
  Engine::Transform* GetSharedEmoteBaseMesh() const;
  std::vector<int32_t> AvailableSharedEmoteMeshIndices() const;
  // Places a built persistent emote object (what the load routine does once its model is in).
  void ApplyPersistentEmote(Engine::GameObject* built, const std::string& optionalData);

  const std::string& chatText() const;
  const std::string& titleText() const;
  bool titleShown() const;
  std::shared_ptr<AvatarEmoteDef> currentEmoteBubbleDef() const { return _currentEmoteBubbleDef; }
  std::shared_ptr<AvatarEmoteDef> currentPersistentEmoteDef() const { return _currentPersistentEmoteDef; }
  Engine::GameObject* currentPersistentEmoteObject() const { return _currentPersistentEmoteObject.get(); }
  Engine::GameObject* tradeItemModel() const { return _tradeItemModel.get(); }
  bool persistentEmoteLoading() const { return _loadPersistentEmoteRoutine.IsRunning(); }
  bool isEmoteLoading = false;
  bool canClickReply = true;
  std::vector<std::shared_ptr<BaseDef>> updatedPurchasableDefs;

  // --- off-screen tag ---
  void UpdateOffscreenTags(float deltaTime);
  static Engine::Vector3 WorldToScreenPointProjected(const Engine::Camera* camera, Engine::Vector3 point);
  static Engine::Vector3 ScreenPointEdgeClamp(Engine::Vector2 resolution, Engine::Vector3 point, float inset,
                                              float& angle);

  // The overlay's own device-quality reading, replaceable by tests.
  inline static std::function<int32_t()> deviceQuality;

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  static Engine::Routine InitRoutine(Engine::Ref<UI_Actor> self);
  static Engine::Routine UpdateHostPVPBubbleIcon(Engine::Ref<UI_Actor> self);
  static Engine::Routine SpawnTradeItemModel(Engine::Ref<UI_Actor> self, std::shared_ptr<TradeItem> listing);
  static Engine::Routine LoadAndShowEmoteBubble(Engine::Ref<UI_Actor> self);
  static Engine::Routine HideEmoteBubbleRoutine(Engine::Ref<UI_Actor> self);
  static Engine::Routine LoadAndShowPersistentEmote(Engine::Ref<UI_Actor> self, std::string optionalData);
  // A persistent emote made of pieces from the def's lists (UI_ActorPersistentEmote.cpp): the
  // cotton candy by its machine's builder, any other by the packed piece indices of the data.
  static Engine::Routine BuildPersistentEmoteFromLists(Engine::Ref<UI_Actor> self, std::string optionalData,
                                                       Engine::Ref<Engine::GameObject>& built);
  // The overlay, its actor and the actor's mesh are all still there.
  static bool StillThere(const Engine::Ref<UI_Actor>& self);
  void RegisterListeners(bool add);
  void UpdateUIActorVisibilityTerrainState();
  void UpdateNameBar(float deltaTime);
  void UpdateNameBarPosition();
  void ReplyButtonTidyUp();
  void StyleEmoteBubble(const AvatarEmoteDef& def);
  void ChatAnimation(const std::string& text, bool needsMover);
  void ApplyMention(std::string& text);
  float CanvasScale() const;
  int32_t Quality() const;
  void SetBubbleText(const std::string& text);
  void ShowTitle(bool on);
  void SetTitle(const std::string& text);

  void OnChatTypedResponse(Message& message);
  void OnChatBubbleResponse(Message& message);
  void OnNameBarRefresh(Message& message);
  void OnMemberPromotion(Message& message);
  void OnRename(Message& message);
  void OnPackPointUpdate(Message& message);
  void OnPackCrestChange(Message& message);
  void OnPackChange(Message& message);
  void OnPackPointLevelUpdate(Message& message);
  void OnPackJoin(Message& message);

  bool _isMyAnimal = false;
  bool _registeredForListeners = false;
  std::optional<Engine::Vector3> _lastNameBarPos;
  float _lastNameBarSqrDistance = 0;
  float _updateTimer = 0;
  float _updateTime = 0.05f;
  std::optional<int32_t> _cachedSFSUserID;
  UIActorVisibilityState _currentUIActorVisibilityState = UIActorVisibilityState::Visible;
  BubbleState _currentBubbleState = BubbleState::Off;
  std::optional<float> _currentBubbleTimer;
  NameBarState _currentNameBarState = NameBarState::Off;
  LoadingSpiralState _currentLoadingSpiralState = LoadingSpiralState::Off;
  PersistentEmoteState _currentPersistentEmoteState = PersistentEmoteState::Off;
  Engine::Ref<ActorBase> _actor;
  Engine::Ref<ActorMesh> _actorMesh;
  bool _isLocal = false;
  float sortID_ = 0;
  float _nameBarSelectedTimer = -1;
  float _nameBarSelectedTime = 2;
  std::shared_ptr<AvatarEmoteDef> _currentEmoteBubbleDef, _currentPersistentEmoteDef;
  Engine::Ref<Engine::GameObject> _currentPersistentEmoteObject;
  bool hideNameTagsGlobalBool = false;
  std::shared_ptr<MiniGameDef> _currentHostPVPMiniGameDef;
  Engine::Ref<Engine::GameObject> _tradeItemModel;
  std::shared_ptr<BaseDef> _currentHostTradeItemDef;
  std::shared_ptr<TradeItem> _currentHostTradeItem;
  std::shared_ptr<NameBadgeDef> _selectedNameBarDef;
  bool _selectedNameBarDefLooked = false;
  Engine::Coroutine _loadPersistentEmoteRoutine;
  Engine::Ref<Engine::Transform> _baseNode;
  float _offscreenLastEdgeBuffer = 5;
  float _offscreenLastAlpha = 0;
  std::function<void()> onNPCButtonActionYes, onNPCBUttonActionNo;
  std::string _listenerTag, _userTag;
  std::string chatText_, titleText_, lastChatLine_;

  inline static int32_t _offscreenEdgeLastFrame = -1;
  inline static std::map<int32_t, int32_t> _offscreenZoneCount;
  inline static int32_t _offscreenZoneDegrees = 4;
};

class UI_Actor_LoadingSpiral : public ManagedBehaviour {
  KVRT_TYPE(UI_Actor_LoadingSpiral, ManagedBehaviour, "UI_Actor_LoadingSpiral")

 public:
  UI_Actor_LoadingSpiral() = default;
  UI_Actor_LoadingSpiral(const UI_Actor_LoadingSpiral& other)
      : ManagedBehaviour(other), groupLoadingSpiral(other.groupLoadingSpiral) {}
  Engine::Ref<Engine::GameObject> groupLoadingSpiral;
  void SetLoadingSpiralActive(bool on);
  // What the controller calls.
  void SetActive(bool on) { SetLoadingSpiralActive(on); }
  bool active() const;
  Engine::Transform* CachedCameraTrans();
  void MUpdate() override;

 private:
  bool active_ = false;
  Engine::Ref<Engine::Transform> _cachedCameraTrans;
};
