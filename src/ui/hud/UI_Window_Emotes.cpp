/*
 * Builds a grid of emote buttons and routes a press either to the local avatar or to a caller's
 * action. The openers all lead to Setup, which closes competing windows and spawns the buttons;
 * without a custom action it also places the grid for the keyboard or the HUD and shows the close
 * groups. Each button gets its own copy of the action and loads its picture in a coroutine that
 * checks after each wait whether the button still exists. Closing and disabling take back what
 * opening changed: the static instance, the stored action, the key's icon and the close groups.
 */
#include "ui/hud/UI_Window_Emotes.h"

#include <string>
#include <string_view>
#include <utility>

#include "actors/Avatar_Local.h"
#include "content/BundleEnums.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "minigames/framework/WorldGameUIManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/WindowButtons.h"
#include "ui/hud/UI_HUD.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/KeyboardWidgets.h"
#include "util/SharedUtils.h"

namespace {

constexpr int32_t kEmotesHudPerLine = 6;
constexpr int32_t kEmotesKeyboardPerLine = 2;
constexpr int32_t kEmotesAboveKeyboard = 240;
constexpr int32_t kEmotesAboveDenWindow = 500;
constexpr const char* kEmotesDenWindow = "UI_Window_RolePlayingDen";
constexpr const char* kPictureSwapEmote = "56719";
constexpr const char* kPictureSwapImage = "56746";

void ShowEmotesGroup(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A missing chart or potion def counts as locked, so the special list is left out.
bool SpecialEmotesUnlocked() {
  if (!PotionChartData::HasInstance()) return false;
  const auto potion = PotionChartData::GetDefWithDefID(UI_Window_Emotes::kSpecialEmotesPotion, false);
  return potion && potion->GetUserVarUsed();
}

}  // namespace

void WindowUtils::OpenEmotes() { UI_Window_Emotes::Open(); }

Engine::MemberTable UI_Window_Emotes::MakeMemberTable() {
  using W = UI_Window_Emotes;
  return Engine::MemberTableBuilder<W>("UI_Window_Emotes")
      .Base<KVRTWindow>()
      .Field("buttonTemplate", &W::buttonTemplate)
      .Field("gridEmote", &W::gridEmote)
      .Field("parentChatNotOpen", &W::parentChatNotOpen)
      .Field("parentChatOpen", &W::parentChatOpen)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Emotes);

// The keyboard key and the custom action are not copied, and the static instance is not touched; a
// copy becomes the instance only in OnOpen.
UI_Window_Emotes::UI_Window_Emotes(const UI_Window_Emotes& other)
    : KVRTWindow(other),
      buttonTemplate(other.buttonTemplate),
      gridEmote(other.gridEmote),
      parentChatNotOpen(other.parentChatNotOpen),
      parentChatOpen(other.parentChatOpen) {}

// OnClose and MOnDestroy clear the instance as well. Each of the three tests for itself first, so
// an old window that goes away late cannot unregister a newer one.
UI_Window_Emotes::~UI_Window_Emotes() {
  if (instance_.get() == this) instance_ = nullptr;
}

// --- openers ---

void UI_Window_Emotes::Open() {
  KVRTWindowManager::StartBundledWindow<UI_Window_Emotes>(_windowId, [](UI_Window_Emotes* window) {
    if (window) window->Setup(nullptr);
  });
}

void UI_Window_Emotes::OpenFromKeyboard(const KeyboardKeyInfo& key) {
  // Held as a Ref because the window callback may run later, when the key widget could be gone.
  const Engine::Ref<UI_Keyboard_Key> keyRef(KeyboardManager::ActiveKeyWidget(key));
  KVRTWindowManager::OpenWindow<UI_Window_Emotes>(_windowId, [keyRef](UI_Window_Emotes* window) {
    if (!window) return;
    // Remembered so that RestoreKeyboardKey can give this key its emote icon back. The new icon id
    // is written before ApplyActiveSkin is called, so that the skin is applied with the id already
    // in place.
    window->_keyboardKey = keyRef;
    if (UI_Keyboard_Key* k = keyRef.get()) k->keyInfo.skinIconID = KeyboardSkinID::MenuCloseIcon;
    window->Setup(nullptr);
    if (KeyboardManager* keyboard = KeyboardManager::instance()) keyboard->ApplyActiveSkin();
  });
}

// A caller that already holds a window has it opened and set up directly. Otherwise the action
// waits inside the callback until the bundled window is there. An empty action makes Setup treat
// the window like one opened from the HUD.
void UI_Window_Emotes::OpenFromCustomSource(UI_Window_Emotes* window, CustomAction customAction) {
  if (window) {
    window->KVRTWindow::Open(true);
    window->Setup(std::move(customAction));
    return;
  }
  KVRTWindowManager::StartBundledWindow<UI_Window_Emotes>(_windowId, [action = std::move(customAction)](UI_Window_Emotes* loaded) {
    if (loaded) loaded->Setup(action);
  });
}

// --- set-up ---

void UI_Window_Emotes::Setup(CustomAction customAction) {
  // Stored before SpawnEmotes, which hands the current action to each button it makes.
  _customAction = std::move(customAction);
  for (std::string_view id : {UIWindowId::Actions, UIWindowId::BubbleChat, UIWindowId::SkarnCamMenu,
                              UIWindowId::RepostChat, UIWindowId::BuddyCard, UIWindowId::BuddyList})
    KVRTWindowManager::CloseWindow(id, true, false);
  SpawnEmotes();
  if (_customAction) {
    // With a custom action the grid keeps the parent and layout it has, and the close groups are
    // not shown. It is only repositioned again three frames later, through a Ref because the
    // window may be destroyed by then.
    const Engine::Ref<Engine::UIGrid> grid = gridEmote;
    OV::Waiters::WaitController::DoAfterFrames(3, [grid] {
      if (Engine::UIGrid* g = grid.get()) g->Reposition();
    });
    return;
  }
  PlaceGrid();
  ShowCloseGroups(true);
}

// Picks between two layouts. An open keyboard or an existing den window selects the narrow
// vertical one, but only an open keyboard moves the grid under parentChatOpen. With a den window
// and a closed keyboard, the grid is vertical with 2 per line and stays under parentChatNotOpen.
void UI_Window_Emotes::PlaceGrid() {
  if (!gridEmote) return;
  KeyboardManager* keyboard = KeyboardManager::instance();
  const bool keyboardOpen = keyboard && KeyboardManager::KeyboardOpen();
  const bool denWindow = KVRTWindowManager::GetWindow(kEmotesDenWindow) != nullptr;
  if (keyboardOpen || denWindow) {
    if (keyboard && keyboard->activeBuiltLayout() && parentChatOpen) {
      parentChatOpen->anchored = true;
      // The den window takes precedence: with both it and the keyboard open, the offset is 500,
      // not 240.
      parentChatOpen->bottomAnchorOffset = denWindow ? kEmotesAboveDenWindow : kEmotesAboveKeyboard;
      parentChatOpen->leftAnchorOffset = parentChatOpen->rightAnchorOffset = parentChatOpen->topAnchorOffset = 0;
    }
    Engine::Transform* parent = keyboardOpen ? (parentChatOpen ? parentChatOpen->transform() : nullptr)
                                             : parentChatNotOpen.get();
    if (parent) gridEmote->transform()->SetParent(parent, true);
    gridEmote->arrangement = Engine::UIGrid::Arrangement::Vertical;
    gridEmote->pivot = Engine::UIWidget::Pivot::Center;
    gridEmote->maxPerLine = kEmotesKeyboardPerLine;
  } else {
    if (parentChatNotOpen) gridEmote->transform()->SetParent(parentChatNotOpen.get(), true);
    gridEmote->arrangement = Engine::UIGrid::Arrangement::Horizontal;
    gridEmote->pivot = Engine::UIWidget::Pivot::Bottom;
    gridEmote->maxPerLine = kEmotesHudPerLine;
  }
  // Both layouts put the grid at its parent's origin. Reposition comes last so that it works with
  // the arrangement, pivot and line length chosen above.
  gridEmote->transform()->SetLocalPosition({});
  gridEmote->Reposition();
}

// Either owner may be absent and is then skipped. Setup switches the groups on only without a
// custom action, while MOnDisable switches them off in both cases.
void UI_Window_Emotes::ShowCloseGroups(bool on) {
  if (UI_HUD* hud = UI_HUD::instance()) ShowEmotesGroup(hud->groupEmotesMenuClose, on);
  if (WorldGameUIManager* games = WorldGameUIManager::instance())
    ShowEmotesGroup(games->Group_EmotesClose, on);
}

void UI_Window_Emotes::SpawnEmotes() {
  if (!gridEmote) return;
  // Removes the buttons of an earlier Setup, so setting up the same window again does not double
  // them.
  SharedUtils::DestroyChildren(gridEmote->transform());
  // Counts list entries, not buttons: an entry for which SpawnEmote makes nothing is still
  // included.
  size_t listed = 0;
  auto spawnAll = [this, &listed](const AvatarEmoteChartData::List& list, EmoteSet set) {
    for (const auto& def : list) SpawnEmote(def, set);
    listed += list.size();
  };
  // The order of these calls is the order in which buttons join the grid. Duplicates are not
  // filtered, so an emote on two lists gets two buttons, each with the colour of its set. Without
  // the chart the grid stays empty.
  if (AvatarEmoteChartData* chart = AvatarEmoteChartData::HasInstance() ? AvatarEmoteChartData::instance() : nullptr) {
    if (SpecialEmotesUnlocked()) spawnAll(chart->AvatarUserEmoteListPhD(), EmoteSet::PHD);
    const auto me = UserInfo::Me::User();
    if (me && me->isMember()) spawnAll(chart->AvatarUserEmoteListMember(), EmoteSet::MEMBER);
    spawnAll(chart->AvatarUserEmoteList(), EmoteSet::Default);
  }
  gridEmote->Reposition();
  DBG_LOG("#Emotes# " + std::to_string(listed) + " emote buttons");
  InitTweens();
  // Switching the grid off and on sends its buttons through MOnEnable again, which puts their
  // scale back to zero.
  gridEmote->gameObject()->SetActive(false);
  gridEmote->gameObject()->SetActive(true);
}

void UI_Window_Emotes::SpawnEmote(const std::shared_ptr<AvatarEmoteDef>& def, EmoteSet set) {
  if (!def || !buttonTemplate || !gridEmote) return;
  Engine::GameObject* go = SharedUtils::Instance(buttonTemplate.get());
  if (!go) return;
  go->transform()->SetParent(gridEmote->transform(), false);
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalRotation(Engine::Quaternion::identity());
  // The button starts at zero scale, the same value that MOnEnable sets.
  go->transform()->SetLocalScale({0, 0, 0});
  go->SetName(def->defName);
  go->SetActive(true);
  // The action is passed by value, so clearing the window's own in OnClose leaves the buttons'
  // copies usable.
  if (auto* button = go->GetComponent<UI_Btn_Emoticon>()) button->Setup(def, this, set, _customAction);
}

// --- life cycle ---

void UI_Window_Emotes::OnOpen() {
  // Registered before the base opens, so code run from there already finds the instance.
  instance_ = this;
  KVRTWindow::OnOpen();
}

void UI_Window_Emotes::OnClose() {
  if (instance_.get() == this) instance_ = nullptr;
  // Releases whatever the caller's action had captured instead of holding it until the next Setup.
  _customAction = nullptr;
  KVRTWindow::OnClose();
}

// Dropping the reference afterwards makes a second disable leave the key alone. Windows opened
// without a key return at once.
void UI_Window_Emotes::RestoreKeyboardKey() {
  if (!_keyboardKey) return;
  KeyboardManager::SetKeyIcon(_keyboardKey.get(), KeyboardSkinID::EmoteIcon);
  _keyboardKey = nullptr;
}

void UI_Window_Emotes::MOnDisable() {
  // Done on disable and not in OnClose, so the key and the close groups are also reset when the
  // window is switched off without being closed.
  RestoreKeyboardKey();
  ShowCloseGroups(false);
  KVRTWindow::MOnDisable();
}

void UI_Window_Emotes::MOnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  KVRTWindow::MOnDestroy();
}

// --- emote button ---

Engine::MemberTable UI_Btn_Emoticon::MakeMemberTable() {
  using B = UI_Btn_Emoticon;
  return Engine::MemberTableBuilder<B>("UI_Btn_Emoticon")
      .Field("textureEmote", &B::textureEmote)
      .Field("groupLoading", &B::groupLoading)
      .Field("widgetEmoteBG", &B::widgetEmoteBG)
      .Field("chatBubbleGrowSound", &B::chatBubbleGrowSound)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_Emoticon);

UI_Btn_Emoticon::UI_Btn_Emoticon(const UI_Btn_Emoticon& other)
    : ManagedBehaviour(other),
      textureEmote(other.textureEmote),
      groupLoading(other.groupLoading),
      widgetEmoteBG(other.widgetEmoteBG),
      chatBubbleGrowSound(other.chatBubbleGrowSound) {}

void UI_Btn_Emoticon::MAwake() {
  ManagedBehaviour::MAwake();
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>()) {
    // The handler holds a Ref, so a click that arrives after the button is destroyed does nothing.
    const Engine::Ref<UI_Btn_Emoticon> self(this);
    button->onClick.Add([self] {
      if (UI_Btn_Emoticon* b = self.get()) b->Emote();
    });
  }
}

void UI_Btn_Emoticon::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  transform()->SetLocalScale({0, 0, 0});
}

void UI_Btn_Emoticon::Setup(std::shared_ptr<AvatarEmoteDef> def, UI_Window_Emotes* /*window*/,
                            UI_Window_Emotes::EmoteSet set, UI_Window_Emotes::CustomAction customAction) {
  // Set before the coroutine starts, because LoadPicture reads the def to know which bundle to
  // fetch.
  _def = std::move(def);
  _customAction = std::move(customAction);
  set_ = set;
  // Runs on GCR and not on the button, which SpawnEmotes switches off and on again soon after.
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(LoadPicture(Engine::Ref<UI_Btn_Emoticon>(this)));
  SetBGColor(set);
}

// The default set matches neither test, so its buttons keep the template's colour.
void UI_Btn_Emoticon::SetBGColor(UI_Window_Emotes::EmoteSet set) {
  if (!widgetEmoteBG) return;
  if (set == UI_Window_Emotes::EmoteSet::MEMBER) widgetEmoteBG->color = SharedUtils::SetColor(255, 124, 25);
  if (set == UI_Window_Emotes::EmoteSet::PHD) widgetEmoteBG->color = SharedUtils::SetColor(96, 0, 135);
}

void UI_Btn_Emoticon::Loading(bool on) {
  if (groupLoading) groupLoading->SetActive(on);
}

// Static, with the Ref passed by value, so the coroutine owns what it needs to notice that the
// button has gone.
Engine::Routine UI_Btn_Emoticon::LoadPicture(Engine::Ref<UI_Btn_Emoticon> self) {
  if (!self) co_return;
  self->Loading(true);
  Engine::Ref<Engine::Texture2D> loaded;
  if (CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance(); cache && self->_def) {
    // The callback writes into a local by reference. That works because the local lives in this
    // coroutine's frame, which is suspended until the load ends.
    Engine::Routine load = cache->GetCachedObject<Engine::Texture2D>(
        self->_def->bundleID, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::UI,
        [&loaded](Engine::Texture2D* t) { loaded = t; });
    co_yield std::move(load);
  }
  if (!self) co_return;
  // The swapped emote also loads its own bundle first; the result is then ignored. For other
  // emotes, a load that delivered nothing sets a null texture.
  if (self->_def && self->_def->defID == kPictureSwapEmote)
    SharedUtils::SetIconUsingImageDefID(kPictureSwapImage, self->textureEmote.get(),
                                        SharedUtils::EImageQuality::DeviceHigh, nullptr, false, true, true);
  else if (self->textureEmote)
    self->textureEmote->SetMainTexture(loaded.get());
  co_yield Engine::WaitForEndOfFrame{};
  if (self) self->Loading(false);
}

void UI_Btn_Emoticon::Emote() {
  if (_customAction) return _customAction(this);
  if (Avatar_Local* avatar = Avatar_Local::instance()) {
    DBG_LOG("#Emotes# " + avatar->gameObject()->name() + " sends emote " + (_def ? _def->defID : std::string("none")));
    avatar->Emote(_def, "", false);
  }
  // Reached without an avatar too: the press then sends nothing, but still plays the sound and
  // closes the window.
  CoreAudioManager::PlayUISound(chatBubbleGrowSound.get());
  KVRTWindowManager::CloseWindow(UI_Window_Emotes::_windowId, true, false);
}
