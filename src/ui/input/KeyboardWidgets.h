#pragma once
// The on-screen keyboard's records as the keyboard data asset carries them (languages with their
// layouts, rows and keys; skins with their calendar windows; the templates), and the two scene
// components the keyboard manager builds from them: a key and a built layout.
//
// A skin names sprites: the keyboard background, the key background and one icon per skin id.
// Applying it writes those sprite names into the layout's background, every key's background
// and the icon of each key that shows one. Threads: main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/DataAsset.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/SystemLanguage.h"
#include "ui/input/KeyboardTypes.h"

class UI_UserInput;
namespace Engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace Engine

struct KeyboardRow {
  KVRT_MEMBERS(KeyboardRow)

 public:
  std::vector<KeyboardKeyInfo> keys;
};

struct KeyboardLayout {
  KVRT_MEMBERS(KeyboardLayout)

 public:
  KeyboardType layoutType = KeyboardType::Qwerty;
  std::vector<KeyboardRow> topRow;
  std::vector<KeyboardRow> bottomRow;
  bool useMiddleRowsInsteadOfBaseRows = false;
  std::vector<KeyboardRow> middleRow1, middleRow2, middleRow3;
};

// The layouts of one language; `baseRows` are the middle rows its layouts share.
struct UI_Keyboard_Layout {
  KVRT_MEMBERS(UI_Keyboard_Layout)

 public:
  Engine::SystemLanguage language = Engine::SystemLanguage::English;
  std::vector<KeyboardRow> baseRows;
  std::vector<KeyboardLayout> layouts;
};

struct KeyboardSkinIcon {
  KVRT_MEMBERS(KeyboardSkinIcon)

 public:
  KeyboardSkinID id = KeyboardSkinID::None;
  std::string spriteName;
};

class UI_Keyboard_Skin : public Engine::DataAsset {
  KVRT_TYPE(UI_Keyboard_Skin, Engine::DataAsset, "UI_Keyboard_Skin")
  KVRT_MEMBERS(UI_Keyboard_Skin)

 public:
  UI_Keyboard_Skin() = default;
  UI_Keyboard_Skin(const UI_Keyboard_Skin&) = default;
  std::string atlas;
  std::string keyboardBackground;
  std::string keyBackground;
  std::vector<KeyboardSkinIcon> icons;
  // The sprite of `id` ("" for none).
  std::string IconSprite(KeyboardSkinID id) const;
};

struct KeyboardSkinInfo {
  KVRT_MEMBERS(KeyboardSkinInfo)

 public:
  Engine::Ref<UI_Keyboard_Skin> skinObject;
  std::string calendarRef;  // calendar def id; empty: always
};

// The component on the keyboard data asset's main template.
class UI_KeyboardDataObject : public SceneBehaviour {
  KVRT_TYPE(UI_KeyboardDataObject, SceneBehaviour, "UI_KeyboardDataObject")
  KVRT_MEMBERS(UI_KeyboardDataObject)

 public:
  UI_KeyboardDataObject() = default;
  UI_KeyboardDataObject(const UI_KeyboardDataObject&) = default;
  std::vector<UI_Keyboard_Layout> languageLayoutObjects;
  std::vector<KeyboardSkinInfo> skinInfos;
  Engine::Ref<Engine::GameObject> rootTemplate;
  Engine::Ref<Engine::GameObject> keyTemplate;
  Engine::Ref<Engine::GameObject> keyTemplatePopup;
  Engine::Ref<Engine::GameObject> builtLayoutTemplate;
};

// One key of a built layout: its background (width and height), label and icon. The background
// is pinned by its left edge (left pivot, half a width left of the key's centre), so a key
// widened to reach the keyboard's right edge keeps its left edge.
class UI_Keyboard_Key : public SceneBehaviour {
  KVRT_TYPE(UI_Keyboard_Key, SceneBehaviour, "UI_Keyboard_Key")
  KVRT_MEMBERS(UI_Keyboard_Key)

 public:
  UI_Keyboard_Key() = default;
  UI_Keyboard_Key(const UI_Keyboard_Key&) = default;
  KeyboardKeyInfo keyInfo;
  Engine::Ref<Engine::UISprite> bgSprite;
  Engine::Ref<Engine::UILabel> label;
  Engine::Ref<Engine::UISprite> icon;

  void Setup(const KeyboardKeyInfo& info);
  void ResizeHeight(int32_t height);
  // The width of a key centred where it stands.
  void SetWidth(int32_t width);
  // Sets the width keeping the key's left edge where it is.
  void ResizeWidth(int32_t width);
  int32_t width() const;
  // The label shows the shifted text or the plain one.
  void SetShiftState(bool shifted);
  // A press of the key: the keyboard manager's KeyPress with the shift state.
  void SimulateClick(bool shifted);
  void ApplySkin(const UI_Keyboard_Skin& skin);
};

// One layout built from the data: its rows under `parentTransform`, its background and keys.
class UI_Keyboard_Built_Layout : public SceneBehaviour {
  KVRT_TYPE(UI_Keyboard_Built_Layout, SceneBehaviour, "UI_Keyboard_Built_Layout")
  KVRT_MEMBERS(UI_Keyboard_Built_Layout)

 public:
  UI_Keyboard_Built_Layout() = default;
  UI_Keyboard_Built_Layout(const UI_Keyboard_Built_Layout&) = default;
  KeyboardType layoutType = KeyboardType::Qwerty;
  Engine::Ref<Engine::Transform> parentTransform;
  Engine::Ref<Engine::UISprite> backgroundSprite;
  Engine::Ref<UI_UserInput> userInput;  // the chat bar's field, when the layout has one
  std::vector<Engine::Ref<UI_Keyboard_Key>> builtKeys;

  // True when shift or caps lock is on.
  bool shiftState() const { return shift_ || capsLock_; }
  bool shift() const { return shift_; }
  bool capsLock() const { return capsLock_; }
  // Each change tells every key.
  void SetShift(bool on);
  void SetCapsLock(bool on);
  void ApplySkin(const UI_Keyboard_Skin& skin);
  void Show();
  void Hide();
  bool shown() const;

 private:
  void TellKeys();
  bool shift_ = false;
  bool capsLock_ = false;
};
