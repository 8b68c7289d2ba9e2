/*
 * Builds the on-screen keyboard from loaded data, opens and closes it, and routes on-screen and
 * physical keys to the focused text field. BuildKeyboard runs as a coroutine at start and after a
 * language change: it clears the old objects, loads the data, picks a skin, builds the layouts one
 * by one and skins them. Open and CloseKeyboard then drive the tween, the Back entry and the
 * OnKeyboard message, while MUpdate polls physical keys only when the keyboard is open and no
 * layouts are being built. Chat text goes through KeyboardChat, and field data can name handlers
 * that RunHandler looks up.
 */
#include "ui/input/KeyboardManager.h"

#include <algorithm>
#include <cmath>

#include "content/CoreBundleManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/KeyboardSeam.h"
#include "ui/framework/WindowButtons.h"
#include "net/replies/moderation/FacilitatorMessages.h"
#include "ui/input/KeyboardChat.h"
#include "ui/input/UIInputKV.h"
#include "ui/input/UI_UserInput.h"

namespace {

constexpr float kRowUnits = 11;
constexpr float kUnitWidth = 93;
constexpr float kScreenHeight = 768;
constexpr const char* kTweenId = "UI_Keyboard_Root";
constexpr const char* kCustomKeyboardSwitch = "25827";
constexpr const char* kKeyboardTag = "Keyboard";
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.1f;
// The frame clock is single precision: a repeat due on a frame would otherwise slip to the next.
constexpr float kRepeatSlack = 0.001f;
constexpr int32_t kRowRightEdge = 512;
constexpr float kChatColliderY = 120;
constexpr float kBuiltLayoutsOffscreenY = 20000;

// The physical keys that send a command, in the order they are polled.
struct PhysicalKey {
  const char* name;
  KeyboardKeyCommand command;
};
constexpr PhysicalKey kCommandKeys[] = {
    {"backspace", KeyboardKeyCommand::Backspace}, {"delete", KeyboardKeyCommand::Delete},
    {"tab", KeyboardKeyCommand::Tab},             {"return", KeyboardKeyCommand::Return},
    {"line feed", KeyboardKeyCommand::Return},    {"enter", KeyboardKeyCommand::Return},
    {"left", KeyboardKeyCommand::Left},           {"right", KeyboardKeyCommand::Right},
};
// Up and down send no command, but holding them still stops HandlePhysicalKeys from reading typed
// characters.
constexpr const char* kHeldKeys[] = {"backspace", "delete", "left", "right", "up", "down",
                                     "return", "line feed", "enter", "tab"};

const char* LayoutName(KeyboardType type) {
  switch (type) {
    case KeyboardType::Qwerty: return "Qwerty";
    case KeyboardType::Chat: return "Chat";
    case KeyboardType::Email: return "Email";
    case KeyboardType::QUIB: return "QUIB";
  }
  return "Qwerty";
}

using Handler = std::function<void(KeyboardManager&)>;

// The handlers a field's data may name, by method name.
const std::map<std::string, Handler, std::less<>>& Handlers() {
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {"OnChatInputChanged", [](KeyboardManager& m) { m.OnChatInputChanged(CommunicationMethod::Chat); }},
      {"OnQuibInputChanged", [](KeyboardManager& m) { m.OnChatInputChanged(CommunicationMethod::QUIB); }},
      {"OnSubmitChat", [](KeyboardManager& m) { m.OnSubmitChat(); }},
      {"Chat", [](KeyboardManager& m) { m.Chat(); }},
  };
  return handlers;
}

void PlaySound(const Engine::Ref<Engine::AudioSource>& source) {
  if (source) source->Play();
}

void SetLocal(Engine::Transform* t, Engine::Transform* parent, Engine::Vector3 position) {
  t->SetParent(parent, false);
  t->SetLocalPosition(position);
  t->SetLocalScale(Engine::Vector3::one());
}

// The top of a widget in `space`'s local units.
float WidgetTop(const Engine::UIWidget& w, const Engine::Transform& space) {
  const float y = space.InverseTransformPoint(w.transform()->position()).y;
  const auto h = static_cast<float>(w.height);
  // The position is that of the pivot, so the rest of the height is added: at y 350 with height
  // 100 the top is 350 for a top pivot, 450 for a bottom one and 400 for a middle one.
  switch (w.pivot) {
    case Engine::UIWidget::Pivot::TopLeft:
    case Engine::UIWidget::Pivot::Top:
    case Engine::UIWidget::Pivot::TopRight: return y;
    case Engine::UIWidget::Pivot::BottomLeft:
    case Engine::UIWidget::Pivot::Bottom:
    case Engine::UIWidget::Pivot::BottomRight: return y + h;
    default: return y + h / 2;
  }
}

}  // namespace

// A copy takes over the two sounds and the two input fields only, so it shares no built keyboard
// with the source and has to build its own.
KeyboardManager::KeyboardManager(const KeyboardManager& other)
    : SingletonManagerBase(other), soundTextType(other.soundTextType), soundTextEnter(other.soundTextEnter),
      chatInputField(other.chatInputField), quibInputField(other.quibInputField) {}

KeyboardManager::~KeyboardManager() = default;

Engine::Camera* KeyboardManager::uiCamera() const { return uiCam_.get(); }

// --- pure layout ---

KeyboardManager::RowLayout KeyboardManager::LayoutRow(std::vector<KeyboardKeyInfo>& keys, bool customKeyboardSwitchOn) {
  if (!customKeyboardSwitchOn)
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i].command == KeyboardKeyCommand::SwitchToCustom) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
  float units = 0;
  for (const KeyboardKeyInfo& k : keys) units += k.sizeMult;
  // A short row gives its slack to the first space key: 9 units with a space bar of 4 become 11
  // with a space bar of 6. Without a space key the row stays short.
  if (units < kRowUnits) {
    auto space = std::find_if(keys.begin(), keys.end(), [](const KeyboardKeyInfo& k) { return k.keyString == " "; });
    if (space != keys.end()) {
      space->sizeMult += kRowUnits - units;
      units = kRowUnits;
    }
  }
  // Long rows shrink to fit, short ones are not stretched: 12 units give 11 / 12 * 93 = 85.25 per
  // unit, while 10 units give 102.3 and are capped at 93.
  const float unit = std::min(kRowUnits / units * kUnitWidth, kUnitWidth);
  RowLayout row;
  int32_t x = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto w = static_cast<int32_t>(std::nearbyint(unit * keys[i].sizeMult));
    row.widths.push_back(w);
    // Each x is a key's centre and padding goes only between keys: two keys 93 wide with a padding
    // of 4 sit at 46 and 143, end at 190, and the row starts at -95 to be centred on zero.
    row.xs.push_back(x + w / 2);
    x += w + (i + 1 < keys.size() ? padding : 0);
  }
  row.rowX = -x / 2;
  return row;
}

// Scales a background height from the root's design height to the 768 reference: 400 at a design
// height of 1536 gives 200. The design height is the divisor, so it must be above zero.
int32_t KeyboardManager::OpenedHeight(float designHeight, float backgroundHeight) {
  return static_cast<int32_t>(std::nearbyint(kScreenHeight / designHeight * backgroundHeight));
}

// --- manager steps ---

void KeyboardManager::MStart() {
  CoreMessageManager::AddListener(CoreEventID::OnLanguageChanged, this, &KeyboardManager::OnLanguageChanged);
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(BuildKeyboard());
}

void KeyboardManager::MOnDestroy() {
  CoreMessageManager::RemoveListener(CoreEventID::OnLanguageChanged, this, &KeyboardManager::OnLanguageChanged);
  ListenToWarnings(false);
  BackButtonHandler::PopOwner(this);
  buildingKeyboard_ = false;
}

void KeyboardManager::OnLanguageChanged(Message& /*message*/) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(BuildKeyboard());
}

void KeyboardManager::ListenToWarnings(bool on) {
  // Every finished build asks for the listener again, so without this check a language change
  // could register it a second time and each warning would be answered twice.
  if (on == listeningToWarnings_) return;
  listeningToWarnings_ = on;
  if (on)
    CoreMessageManager::AddListener(NetworkEventID::OnChatFilteredResponse, this, &KeyboardManager::OnFacilitatorWarning);
  else
    CoreMessageManager::RemoveListener(NetworkEventID::OnChatFilteredResponse, this, &KeyboardManager::OnFacilitatorWarning);
}

// --- build ---

void KeyboardManager::CleanUp() {
  if (instantiatedKeyboard_) Engine::Object::Destroy(instantiatedKeyboard_.get());
  if (keyboardRoot_) Engine::Object::Destroy(keyboardRoot_.get());
  if (builtLayoutsGroup_) Engine::Object::Destroy(builtLayoutsGroup_.get());
  instantiatedKeyboard_ = nullptr;
  keyboardRoot_ = nullptr;
  builtLayoutsGroup_ = nullptr;
  keyboardData_ = nullptr;
  activeSkinObject_ = nullptr;
  activeBuiltLayout_ = nullptr;
  builtLayouts_.clear();
  builtChatLayouts_.clear();
  tween_ = nullptr;
  uiCam_ = nullptr;
  uiRootInstance_ = nullptr;
}

// Rebuilds the whole keyboard over several frames. The flag makes builds wait for each other: a
// language change during a build starts a second coroutine, which loops until the first is done
// and then replaces its result. Each way out has to clear the flag, or every later build would
// wait for ever.
Engine::Routine KeyboardManager::BuildKeyboard() {
  while (buildingKeyboard_) co_yield nullptr;
  buildingKeyboard_ = true;
  CleanUp();
  for (int i = 0; i < 3; ++i) co_yield nullptr;

  Engine::Ref<Engine::GameObject> data;
  auto done = [&data](Engine::GameObject* object) { data = object; };
  if (dataLoader) {
    co_yield dataLoader(kDataPath, done);
  } else if (CoreBundleManager* bundles = CoreBundleManager::coreInstance()) {
    co_yield bundles->LoadBundledAsset<Engine::GameObject>(kDataPath, done, BundleLoadType::InstantiateAsset,
                                                           BundleQueue::HighPriority, AssetQualityLevel::None);
  }
  if (!TakeData(data.get())) {
    buildingKeyboard_ = false;
    co_return;
  }
  PickSkin();
  co_yield nullptr;
  co_yield BuildLayouts();
  co_yield nullptr;
  ApplyActiveSkin();
  // TakeData turned this camera off, so it does not draw the half-built and unskinned layouts
  // before this point.
  if (uiCam_) uiCam_->SetEnabled(true);
  ListenToWarnings(true);
  buildingKeyboard_ = false;
}

// Answers false when the build cannot go on. The object is remembered before its parts are
// checked, so a data object without a root template is still destroyed by the next CleanUp.
bool KeyboardManager::TakeData(Engine::GameObject* data) {
  if (!data) {
    LogError("Keyboard data could not be loaded from " + std::string(kDataPath));
    return false;
  }
  instantiatedKeyboard_ = data;
  Engine::SceneManager::DontDestroyOnLoad(data);
  keyboardData_ = data->GetComponent<UI_KeyboardDataObject>();
  if (!keyboardData_ || !keyboardData_->rootTemplate) {
    LogError("Keyboard data without its data object or root template");
    return false;
  }
  keyboardRoot_ = Engine::GameObject::Instantiate(*keyboardData_->rootTemplate);
  SetLocal(keyboardRoot_->transform(), transform(), Engine::Vector3::zero());
  uiRootInstance_ = keyboardRoot_->GetComponentInChildren<Engine::UIRoot>(true);
  // Looked up only after the root template has been instantiated. Without a match tween_ is null,
  // KeyboardOpen stays false and CloseKeyboard hides the layouts at once.
  const std::vector<Engine::TweenPtr> tweens = Engine::TweenLibrary::TweensById(Engine::TweenId(kTweenId));
  tween_ = tweens.empty() ? nullptr : tweens.front();
  uiCam_ = keyboardRoot_->GetComponentInChildren<Engine::Camera>(true);
  if (uiCam_) uiCam_->SetEnabled(false);
  return true;
}

// Takes the first skin in list order whose calendar is available, so the order of skinInfos is the
// priority. Skins without a calendar reference are passed over, except that the first entry is the
// fallback when no calendar matches.
void KeyboardManager::PickSkin() {
  std::vector<KeyboardSkinInfo>& infos = keyboardData_->skinInfos;
  activeSkinObject_ = nullptr;
  for (const KeyboardSkinInfo& info : infos) {
    if (!info.skinObject || info.calendarRef.empty()) continue;
    std::shared_ptr<CalendarDef> calendar = CalendarChartData::GetDefWithDefID(info.calendarRef, false);
    if (calendar && calendar->IsAvailable()) {
      activeSkinObject_ = info.skinObject;
      break;
    }
  }
  if (!activeSkinObject_ && !infos.empty()) activeSkinObject_ = infos.front().skinObject;
  for (KeyboardSkinInfo& info : infos)
    if (info.skinObject != activeSkinObject_.get()) info.skinObject = nullptr;
}

Engine::Routine KeyboardManager::BuildLayouts() {
  builtChatLayouts_.clear();
  isBuilding_ = true;
  const std::string english = LocalizationChartData::GetLanguageAbbreviation(Engine::SystemLanguage::English);
  const std::string current = LocalizationChartData::GetCurrentLanguageAbbreviation();
  // English is kept as a fallback and the current language ends the search: with entries German
  // and English and a player on French, English is used; with French added last, English is taken
  // first and then replaced.
  for (const UI_Keyboard_Layout& entry : keyboardData_->languageLayoutObjects) {
    const std::string abbreviation = LocalizationChartData::GetLanguageAbbreviation(entry.language);
    if (abbreviation == english) activeLanguageLayoutObject_ = entry;
    if (abbreviation == current) {
      activeLanguageLayoutObject_ = entry;
      break;
    }
  }
  if (!activeLanguageLayoutObject_ || !keyboardData_->builtLayoutTemplate || !keyboardData_->keyTemplate) {
    isBuilding_ = false;
    co_return;
  }
  builtLayoutsGroup_ = Engine::GameObject::Create("Built Layouts");
  Engine::Transform* tweenTarget = nullptr;
  if (tween_) {
    if (auto* t = dynamic_cast<const Engine::Transform*>(tween_->target())) tweenTarget = const_cast<Engine::Transform*>(t);
    else if (auto* c = dynamic_cast<const Engine::Component*>(tween_->target())) tweenTarget = c->transform();
  } else {
    Dbg::LogError("tween is NULL within Keyboard Manager");
  }
  // The group waits 20000 units up while its layouts are built over many frames, and moves to zero
  // once all are done. Hanging it under the tween's target lets the finished layouts slide with
  // the keyboard.
  SetLocal(builtLayoutsGroup_->transform(), tweenTarget, {0, kBuiltLayoutsOffscreenY, 0});

  // A copy, because the loop is suspended inside BuildLayout, which holds a reference to one of
  // these layouts all that time.
  const UI_Keyboard_Layout language = *activeLanguageLayoutObject_;
  for (const KeyboardLayout& layout : language.layouts) {
    Engine::GameObject* object = Engine::GameObject::Instantiate(*keyboardData_->builtLayoutTemplate);
    auto* built = object->GetComponent<UI_Keyboard_Built_Layout>();
    if (!built || !built->parentTransform) {
      LogError("Built layout template without its layout or row parent");
      Engine::Object::Destroy(object);
      continue;
    }
    co_yield BuildLayout(layout, built);
  }
  isBuilding_ = false;
  if (builtLayoutsGroup_) builtLayoutsGroup_->transform()->SetLocalPosition(Engine::Vector3::zero());
}

// Builds one layout: rows are created from top to bottom, then stacked, their keys collected and
// the last key of each row fitted, and at the end the layout is measured and hidden. After each
// pause `built` is tested again, since the object can be destroyed while the coroutine sleeps.
Engine::Routine KeyboardManager::BuildLayout(const KeyboardLayout& source, UI_Keyboard_Built_Layout* builtPtr) {
  Engine::Ref<UI_Keyboard_Built_Layout> built = builtPtr;
  KeyboardLayout layout = source;
  built->gameObject()->SetName(std::string("Keyboard Layout: ") + LayoutName(layout.layoutType));
  built->layoutType = layout.layoutType;
  SetLocal(built->transform(), builtLayoutsGroup_ ? builtLayoutsGroup_->transform() : nullptr, Engine::Vector3::zero());
  co_yield nullptr;
  if (!built) co_return;
  if (layout.layoutType == KeyboardType::Chat) {
    if (built->backgroundSprite)
      if (auto* box = built->backgroundSprite->gameObject()->GetComponent<Engine::BoxCollider>())
        box->SetCenter({0, kChatColliderY, 0});
    if (!layout.topRow.empty())
      for (KeyboardKeyInfo& key : layout.topRow.front().keys) {
        if (key.command == KeyboardKeyCommand::Emote) key.skinIconID = KeyboardSkinID::EmoteIcon;
        if (key.command == KeyboardKeyCommand::RepostChat) key.skinIconID = KeyboardSkinID::RepostChat;
      }
  }
  builtLayouts_.push_back(built);
  if (layout.layoutType == KeyboardType::Chat) builtChatLayouts_.push_back(built);

  BuildRows(built.get(), layout.topRow);
  if (layout.useMiddleRowsInsteadOfBaseRows) {
    BuildRows(built.get(), layout.middleRow1);
    BuildRows(built.get(), layout.middleRow2);
    BuildRows(built.get(), layout.middleRow3);
  } else {
    BuildRows(built.get(), activeLanguageLayoutObject_->baseRows);
  }
  BuildRows(built.get(), layout.bottomRow);

  Engine::Transform* parent = built->parentTransform.get();
  const int rows = parent->childCount();
  int32_t total = rows * keyHeight;
  const float rootScaleX = keyboardRoot_ ? keyboardRoot_->transform()->localScale().x : 1.0f;
  for (int i = 0; i < rows; ++i) {
    Engine::Transform* row = parent->GetChild(i);
    Engine::Vector3 p = row->localPosition();
    // Stacks the rows downwards from the first child, then the second loop lowers them all. With 4
    // rows, a key height of 100 and a padding of 10, total is 400, the first row is set to 750 and
    // the last to 450; lowered by 390 they end at 360 and 60.
    row->SetLocalPosition({p.x, static_cast<float>(2 * total - (keyHeight * i + keyHeight / 2)), 0});
    co_yield nullptr;
    if (!built) co_return;
    std::vector<UI_Keyboard_Key*> keys = row->gameObject()->GetComponentsInChildren<UI_Keyboard_Key>(true);
    for (UI_Keyboard_Key* key : keys) built->builtKeys.emplace_back(key);
    if (!keys.empty() && keys.back()->bgSprite) {
      // World x is divided by the root's scale to compare it with the edge: at 210 and a scale of
      // 0.5 the sprite is at 420, and the key is passed 512 - 420 = 92. A zero scale counts as 1
      // to avoid dividing by zero.
      const float x = keys.back()->bgSprite->transform()->position().x / (rootScaleX != 0 ? rootScaleX : 1.0f);
      keys.back()->ResizeWidth(kRowRightEdge - static_cast<int32_t>(x));
    }
  }
  total -= backgroundPadding;
  for (int i = 0; i < rows; ++i) {
    Engine::Transform* row = parent->GetChild(i);
    Engine::Vector3 p = row->localPosition();
    row->SetLocalPosition({p.x, p.y - static_cast<float>(total), p.z});
  }
  co_yield nullptr;
  if (!built) co_return;
  FinishLayout(built.get());
}

void KeyboardManager::BuildRows(UI_Keyboard_Built_Layout* built, const std::vector<KeyboardRow>& rows) {
  const bool switchOn = GlobalChartData::GetBoolWithDefID(kCustomKeyboardSwitch);
  for (const KeyboardRow& source : rows) {
    Engine::GameObject* row = Engine::GameObject::Create("Row");
    SetLocal(row->transform(), built->parentTransform.get(), Engine::Vector3::zero());
    // LayoutRow may remove keys and widen the space bar, so it works on a copy, and the loop below
    // walks that same copy to stay in step with `laid`.
    std::vector<KeyboardKeyInfo> keys = source.keys;
    const RowLayout laid = LayoutRow(keys, switchOn);
    for (size_t i = 0; i < keys.size(); ++i) {
      Engine::GameObject* object = Engine::GameObject::Instantiate(*keyboardData_->keyTemplate);
      SetLocal(object->transform(), row->transform(), {static_cast<float>(laid.xs[i]), 0, 0});
      auto* key = object->GetComponent<UI_Keyboard_Key>();
      if (!key) continue;
      key->Setup(keys[i]);
      key->ResizeHeight(keyHeight);
      key->SetWidth(laid.widths[i]);
    }
    Engine::Vector3 p = row->transform()->localPosition();
    row->transform()->SetLocalPosition({static_cast<float>(laid.rowX), p.y, p.z});
  }
}

void KeyboardManager::FinishLayout(UI_Keyboard_Built_Layout* built) {
  Engine::Transform* parent = built->parentTransform.get();
  float top = 0;
  bool any = false;
  for (Engine::UIWidget* w : parent->gameObject()->GetComponentsInChildren<Engine::UIWidget>(true)) {
    const float t = WidgetTop(*w, *parent);
    // The first widget sets the top even if it is below zero; starting from 0 would hide that.
    // With no widgets top stays 0 and the background is just two paddings high.
    top = any ? std::max(top, t) : t;
    any = true;
  }
  if (built->backgroundSprite) {
    built->backgroundSprite->height = static_cast<int32_t>(top) + 2 * backgroundPadding;
    if (built->layoutType == KeyboardType::Qwerty) qwertyKeyboardBackground = built->backgroundSprite.get();
  }
  built->Hide();
}

// Finds the widget of a key in the layout in use. An exact match by address wins wherever it
// stands in the list; the first key with the same command is the answer only when no address fits,
// as when `key` is a copy.
UI_Keyboard_Key* KeyboardManager::ActiveKeyWidget(const KeyboardKeyInfo& key) {
  KeyboardManager* keyboard = instance();
  UI_Keyboard_Built_Layout* layout = keyboard ? keyboard->activeBuiltLayout() : nullptr;
  if (!layout) return nullptr;
  UI_Keyboard_Key* byCommand = nullptr;
  for (const auto& k : layout->builtKeys) {
    if (!k) continue;
    if (&k->keyInfo == &key) return k.get();
    if (!byCommand && k->keyInfo.command == key.command) byCommand = k.get();
  }
  return byCommand;
}

void KeyboardManager::SetKeyIcon(UI_Keyboard_Key* key, KeyboardSkinID icon) {
  if (key) key->keyInfo.skinIconID = icon;
  if (KeyboardManager* keyboard = instance()) keyboard->ApplyActiveSkin();
}

void KeyboardManager::ApplyActiveSkin() {
  if (!activeSkinObject_) return;
  for (const Engine::Ref<UI_Keyboard_Built_Layout>& built : builtLayouts_)
    if (built) built->ApplySkin(*activeSkinObject_);
}

// --- opening and closing ---

BackAction KeyboardManager::BackActionOf() { return BackAction::Bind(this, &KeyboardManager::OnBackButton); }

void KeyboardManager::SetIsOpen(bool open) {
  isOpen_ = open;
  if (open && !alwaysStayOpen_) BackButtonHandler::Push(BackActionOf());
}

void KeyboardManager::SetAlwaysStayOpen(bool on) {
  if (on == alwaysStayOpen_) return;
  alwaysStayOpen_ = on;
  // With the keyboard closed the flag alone is enough, since SetIsOpen reads it at the next
  // opening; with it open the Back entry has to be changed here.
  if (!isOpen_) return;
  if (on) {
    BackButtonHandler::Pop(BackActionOf());
    wasAlwaysStayOpen_ = true;
  } else if (wasAlwaysStayOpen_) {
    BackButtonHandler::Push(BackActionOf());
  }
}

// True only once the opening slide has finished, so it is still false while the keyboard slides in
// and again while it slides out, whereas isOpen_ changes at once. Without a manager the static
// flag answers.
bool KeyboardManager::KeyboardOpen() {
  KeyboardManager* keyboard = instance();
  if (!keyboard) return open_;
  const Engine::TweenPtr& t = keyboard->tween_;
  return t && t->IsActive() && !t->IsBackwards() && t->IsComplete();
}

// Opening with the layout already in use does nothing. Without a type the call goes ahead even on
// an open keyboard and takes the focused field's keyboard type, or Qwerty when no field is
// focused.
void KeyboardManager::Open(std::optional<KeyboardType> type) {
  if (isOpen_ && type && *type == layoutType) return;
  if (uiCam_) uiCam_->gameObject()->SetActive(true);
  if (tween_) {
    // A close still sliding out has left its hide step here; it is removed so that it cannot hide
    // the keyboard now being opened.
    tween_->callbacks().onRewind = nullptr;
    tween_->PlayForward();
  }
  SetIsOpen(true);
  KeyboardType chosen = KeyboardType::Qwerty;
  if (type)
    chosen = *type;
  else if (focusedInputField)
    chosen = focusedInputField->keyboardType();
  layoutType = chosen;
  SwitchLayout(chosen);
  SendKeyboardMessage(true);
}

void KeyboardManager::SendKeyboardMessage(bool opened) {
  UI_Keyboard_Built_Layout* active = activeBuiltLayout_.get();
  if (!active || !active->backgroundSprite) return;
  const auto height = static_cast<float>(active->backgroundSprite->height);
  const float design = uiRootInstance_ ? static_cast<float>(uiRootInstance_->manualHeight) : kScreenHeight;
  KeyboardMessage message(opened, opened ? OpenedHeight(design, height) : static_cast<int32_t>(height));
  CoreMessageManager::SendMessage("OnKeyboard", message);
}

bool KeyboardSeam::Exists() { return KeyboardManager::Exists(); }
bool KeyboardSeam::IsOpen() {
  const KeyboardManager* keyboard = KeyboardManager::instance();
  return keyboard && keyboard->IsOpen();
}
void KeyboardSeam::Close() { KeyboardManager::Close(); }
bool KeyboardSeam::CustomKeyboardAvailable() { return KeyboardManager::CustomKeyboardAvailable; }
bool KeyboardSeam::LiveAndClosed() {
  const KeyboardManager* keyboard = KeyboardManager::instance();
  return keyboard && !keyboard->IsOpen();
}
void KeyboardSeam::OpenChat() {
  KeyboardManager* keyboard = KeyboardManager::instance();
  // KeyboardOpen is false during the slide too, so this can call Open on an opening chat keyboard;
  // Open then returns at its same-layout check.
  if (keyboard && !KeyboardManager::KeyboardOpen()) keyboard->Open(KeyboardType::Chat);
}

void KeyboardManager::Close() {
  ++closeCount_;
  open_ = false;
  if (KeyboardManager* keyboard = instance()) keyboard->CloseKeyboard();
}

void KeyboardManager::CloseKeyboard() {
  if (alwaysStayOpen_ || !isOpen_) return;
  // Cleared before the windows and the field are told, so that a nested close from one of them
  // stops at the check above.
  SetIsOpen(false);
  for (const char* window : {"UI_Window_Emotes", "UI_Window_Actions", "UI_Window_RepostChat"})
    KVRTWindowManager::CloseWindow(window, false, false);
  BackButtonHandler::Pop(BackActionOf());
  Engine::Ref<KeyboardManager> self = this;
  // Runs when the tween has rewound, possibly after the manager is gone, so it holds a Ref and
  // tests it instead of using `this`.
  auto hide = [self] {
    if (!self) return;
    for (const Engine::Ref<UI_Keyboard_Built_Layout>& built : self->builtLayouts_)
      if (built) built->Hide();
    if (self->uiCam_) self->uiCam_->gameObject()->SetActive(false);
  };
  if (tween_ && tween_->IsActive()) {
    tween_->callbacks().onRewind = hide;
    tween_->PlayBackwards();
  } else {
    hide();
  }
  Engine::WidgetKit::SetSelectedObject(nullptr);
  if (UI_UserInput* focused = focusedInputField.get()) {
    focusedInputField = nullptr;
    focused->SetSelectedOrFocused(false);
  }
  SendKeyboardMessage(false);
}

// Only the chat type can end with a new active layout, and it is the second built chat layout that
// is shown, so fewer than two leave activeBuiltLayout_ as it was.
void KeyboardManager::SwitchLayout(KeyboardType type) {
  UI_Keyboard_Built_Layout* chatBar = nullptr;
  for (const Engine::Ref<UI_Keyboard_Built_Layout>& built : builtLayouts_) {
    if (!built) continue;
    if (built->layoutType != type) {
      built->Hide();
      continue;
    }
    if (type != KeyboardType::Chat) break;
    // Hide comes before Show in each pass: with two chat layouts the first pass hides the first
    // and shows the second, and the next pass hides the second and shows it again, so it ends
    // visible.
    built->Hide();
    if (builtChatLayouts_.size() > 1 && builtChatLayouts_[1]) {
      chatBar = builtChatLayouts_[1].get();
      if (chatBar->backgroundSprite) chatBar->backgroundSprite->height = chatBarHeight;
      if (chatBar->userInput) chatInputField = chatBar->userInput.get();
      chatBar->Show();
    }
  }
  if (!chatBar) return;
  if (chatInputField) chatInputField->SetFocus();
  layoutType = KeyboardType::Chat;
  activeBuiltLayout_ = chatBar;
}

void KeyboardManager::HideKeyboard() {
  if (activeBuiltLayout_) activeBuiltLayout_->Hide();
}

void KeyboardManager::ShowKeyboard() {
  if (activeBuiltLayout_) activeBuiltLayout_->Show();
}

// --- keys ---

void KeyboardManager::KeyPress(const KeyboardKeyInfo& key, std::optional<bool> shift) {
  KeyboardManager* keyboard = instance();
  if (!keyboard) return;
  PlaySound(key.command == KeyboardKeyCommand::Return ? keyboard->soundTextEnter : keyboard->soundTextType);
  UI_UserInput* focused = keyboard->focusedInputField.get();
  if (!key.IsLetter()) {
    // A focused field runs the window keys itself (opening, or closing what is open): opening
    // here as well would run them twice.
    const bool denWindowOpen = KVRTWindowManager::GetWindow("UI_Window_RolePlayingDen") != nullptr;
    if (key.command == KeyboardKeyCommand::Action && !denWindowOpen && !focused) WindowUtils::OpenActions();
    if (key.command == KeyboardKeyCommand::Emote && !denWindowOpen && !focused) WindowUtils::OpenEmotes();
    if (key.command == KeyboardKeyCommand::Shift) {
      // A shift press first drops caps lock, then flips shift, and returns so that the field does
      // not see it.
      keyboard->SetCapsState(false);
      keyboard->SetShiftState(!keyboard->shiftState_);
      return;
    }
  }
  if (!focused) return;
  const bool layoutShift = keyboard->activeBuiltLayout_ && keyboard->activeBuiltLayout_->shiftState();
  // An explicit shift from the caller wins; otherwise the active layout's state decides, and
  // without an active layout it counts as off.
  focused->KeyPress(key, shift.value_or(layoutShift));
  const bool caps = keyboard->activeBuiltLayout_ && keyboard->activeBuiltLayout_->capsLock();
  // Shift lasts for one letter: after it the state drops back, unless caps lock is on. Keys that
  // are not letters leave it alone.
  if (key.IsLetter() && !caps) keyboard->SetShiftState(false);
}

void KeyboardManager::KeyHold(const KeyboardKeyInfo& key, float /*holdTime*/) {
  if (key.command == KeyboardKeyCommand::Shift)
    if (KeyboardManager* keyboard = instance()) keyboard->SetShiftState(true);
}

void KeyboardManager::KeyHoldRelease(const KeyboardKeyInfo& key, float /*holdTime*/) {
  if (key.command == KeyboardKeyCommand::Shift)
    if (KeyboardManager* keyboard = instance()) keyboard->SetShiftState(false);
}

void KeyboardManager::DoubleKeyPress(const KeyboardKeyInfo& key) {
  if (key.command == KeyboardKeyCommand::Shift) SetCapsState(true);
}

void KeyboardManager::SetShiftState(bool on) {
  for (const Engine::Ref<UI_Keyboard_Built_Layout>& built : builtLayouts_)
    if (built) built->SetShift(on);
  shiftState_ = on;
}

void KeyboardManager::SetCapsState(bool on) {
  for (const Engine::Ref<UI_Keyboard_Built_Layout>& built : builtLayouts_)
    if (built) built->SetCapsLock(on);
}

// --- the frame ---

void KeyboardManager::MUpdate() {
  if (!isOpen_ || isBuilding_ || !activeBuiltLayout_ || !activeLanguageLayoutObject_) return;
  Engine::GameObject* selected = Engine::WidgetKit::selectedObject();
  if (!(selected && selected->CompareTag(kKeyboardTag))) {
    const int keyboardLayer = Engine::LayerMask::NameToLayer(kKeyboardTag);
    const bool offKeyboard = !selected || selected->layer() != keyboardLayer;
    const bool notFocused = !selected || !focusedInputField || selected != focusedInputField->gameObject();
    const bool noField = !selected || selected->GetComponent<UIInputKV>() == nullptr;
    // Closes the keyboard once the selection has left it. With nothing selected the three
    // selection tests are all true, so a Qwerty keyboard closes while the chat one stays.
    if (offKeyboard && notFocused && layoutType != KeyboardType::Chat && noField) {
      CloseKeyboard();
      return;
    }
  }
  HandlePhysicalKeys();
}

// Fires on the press and then repeats. A key pressed at 10.0 stores 10.4, so the next firing needs
// now - 10.4 to reach about 0.1, at 10.5; from then on the stored time is the last firing and the
// key repeats about every 0.1 seconds. Releasing the key erases its entry, so the next press fires
// at once.
bool KeyboardManager::RepeatFires(const char* key) {
  const float now = Engine::Time::time();
  if (!Engine::Input::GetKey(key)) {
    specialKeyRepeatTimes_.erase(key);
    return false;
  }
  auto it = specialKeyRepeatTimes_.find(key);
  if (it == specialKeyRepeatTimes_.end()) {
    specialKeyRepeatTimes_[key] = now + kRepeatDelay;
    return true;
  }
  if (now - it->second < kRepeatInterval - kRepeatSlack) return false;
  it->second = now;
  return true;
}

// At most one command goes out per frame, and a frame with a held command key sends no characters,
// so control characters that such a key may add to inputString do not reach the field as text.
void KeyboardManager::HandlePhysicalKeys() {
  bool held = false;
  for (const char* key : kHeldKeys) held = held || Engine::Input::GetKey(key);
  if (focusedInputField) {
    for (const PhysicalKey& key : kCommandKeys)
      if (RepeatFires(key.name)) {
        SendCommand(key.command);
        return;
      }
    const bool escape = RepeatFires("escape");
    if (held || escape) return;
  } else if (held) {
    return;
  }
  // A selected standard input reads the typed characters itself.
  if (focusedInputField && focusedInputField->TakesTypedText()) return;
  const std::string& typed = Engine::Input::inputString();
  for (size_t i = 0; i < typed.size();) {
    // Takes one whole UTF-8 character: bytes of the form 10xxxxxx continue the one before, so é
    // goes out as a single two-byte string.
    size_t end = i + 1;
    while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
    SendCharacter(typed.substr(i, end - i));
    i = end;
  }
}

void KeyboardManager::SendCommand(KeyboardKeyCommand command) {
  if (UI_Keyboard_Built_Layout* active = activeBuiltLayout_.get())
    for (const Engine::Ref<UI_Keyboard_Key>& key : active->builtKeys) {
      if (!key || key->keyInfo.IsLetter() || key->keyInfo.command != command) continue;
      // The first matching key decides: if it is disabled the command is dropped, and the field is
      // called directly only when the layout has no such key.
      if (key->isActiveAndEnabled()) key->SimulateClick(active->shiftState());
      return;
    }
  KeyboardKeyInfo info;
  info.isTypeable = false;
  info.command = command;
  if (focusedInputField) focusedInputField->KeyPress(info, false);
}

void KeyboardManager::SendCharacter(const std::string& character) {
  if (UI_Keyboard_Built_Layout* active = activeBuiltLayout_.get())
    for (const Engine::Ref<UI_Keyboard_Key>& key : active->builtKeys) {
      if (!key || !key->keyInfo.isTypeable) continue;
      const KeyboardKeyInfo& info = key->keyInfo;
      // Each key is tried plain before shifted: "a" clicks the key a without shift, while "A"
      // finds the same key through keyString_alt and clicks it shifted. It is a prefix test, so
      // "." also fits a key ".com" if that comes first.
      if (!info.keyString.empty() && info.keyString.starts_with(character)) {
        key->SimulateClick(false);
        return;
      }
      if (!info.keyString_alt.empty() && info.keyString_alt.starts_with(character)) {
        key->SimulateClick(true);
        return;
      }
    }
  // No key carries the character, so it goes to the field directly, with the same text in both
  // strings to make shift irrelevant.
  KeyboardKeyInfo info;
  info.keyString = character;
  info.keyString_alt = character;
  if (focusedInputField) focusedInputField->KeyPress(info, false);
}

// --- chat ---

void KeyboardManager::Chat() {
  if (!chatInputField) return;
  std::string text = chatInputField->Text();
  const bool close = KeyboardChat::Chat(text);
  // Unchanged text means a blank or refused line, which stays in the field for editing. A sent or
  // reported line comes back empty and is written to the field below.
  if (text == chatInputField->Text()) {
    if (close) Close();
    return;
  }
  chatInputField->SetText(text);
  if (close) {
    Close();
    return;
  }
  // The field's first change handler runs again after a zero delay.
  if (chatInputField->onChangeHandlers.empty()) return;
  Engine::Ref<KeyboardManager> self = this;
  const std::string first = chatInputField->onChangeHandlers.front();
  // A coroutine keeps its parameters in its frame but not the captures of its lambda, so manager
  // and name are passed by value; this lambda itself is gone before the routine resumes.
  auto later = [](Engine::Ref<KeyboardManager> manager, std::string name) -> Engine::Routine {
    co_yield nullptr;
    if (manager) RunHandler(name);
  };
  StartCoroutine(later(self, first));
}

void KeyboardManager::OnChatInputChanged(CommunicationMethod method) {
  UI_UserInput* field = method == CommunicationMethod::QUIB ? quibInputField.get() : chatInputField.get();
  if (!field) return;
  std::string text = field->Text();
  const bool mentions = GlobalChartData::GetBoolWithDefID("69454");
  const bool close = KeyboardChat::OnChatInputChanged(text, method, mentions);
  if (text != field->Text()) field->SetText(text);
  if (close) Close();
}

void KeyboardManager::OnFacilitatorWarning(FacilitatorWarningMessage& warning) {
  const auto me = UserInfo::Me::User();
  KeyboardChat::OnFacilitatorWarning(warning, me ? me->sfsUserId() : -1,
                                     chatInputField ? chatInputField->Text() : std::string());
}

void KeyboardManager::ForceTouchscreenKeyboard() {
  KVRTWindowManager::QueuePopupYesNo(LocalizationChartData::Get("54714"), "",
                                     [](const std::string& button) {
                                       if (button != "btn_yes") return;
                                       // Stored and saved before the message goes out, so a
                                       // listener that reads the setting finds the new value. A
                                       // button other than btn_yes changes nothing.
                                       Engine::PlayerPrefs::SetInt("UseCustomKeyboard", 1);
                                       Engine::PlayerPrefs::Save();
                                       if (KeyboardManager* keyboard = instance()) keyboard->SwitchLayout(layoutType);
                                       StandaloneKeyboardChangeMessage message(true);
                                       CoreMessageManager::SendMessage(EventID::OnStandaloneKeyboardChange, message);
                                     },
                                     LocalizationChartData::Get("2550"), LocalizationChartData::Get("2551"));
}

void KeyboardManager::ForceChatInputFocus() {
  KeyboardManager* keyboard = instance();
  if (!keyboard || !keyboard->chatInputField) return;
  // Has to be off before SetFocus, or focusing could select the draft and the next key replace it.
  keyboard->chatInputField->selectAllTextOnFocus = false;
  keyboard->chatInputField->SetFocus();
}

void KeyboardManager::ForceChatInputFocusIfActive() {
  // The instance test is needed because KeyboardOpen can answer true from the static flag when no
  // manager exists.
  if (instance() && KeyboardOpen()) ForceChatInputFocus();
}

// False means that nothing ran: there is no manager or the name is unknown.
bool KeyboardManager::RunHandler(const std::string& name) {
  KeyboardManager* keyboard = instance();
  if (!keyboard) return false;
  auto it = Handlers().find(name);
  if (it == Handlers().end()) return false;
  it->second(*keyboard);
  return true;
}

void KeyboardManager::ResetForTests() {
  exists_ = false;
  closeCount_ = 0;
  CustomKeyboardAvailable = false;
  open_ = false;
  layoutType = KeyboardType::Qwerty;
  dataLoader = nullptr;
}
