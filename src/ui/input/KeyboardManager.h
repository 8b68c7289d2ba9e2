#pragma once
// The game's own on-screen keyboard and the chat line typed through it.
//
// At start (and on every "OnLanguageChanged") a build on the global routine runner loads the
// keyboard data asset "/UI/KeyboardData/", makes the keyboard root from its template (a widget
// root with a camera and the slide tween registered under "UI_Keyboard_Root"), picks the skin
// whose calendar window is open now (else the first), and builds every layout of the player's
// language (else English) off screen, a frame per row. Only one build runs at a time; while one
// runs the per-frame handling is off.
//
// Open and Close slide the keyboard with the tween and post "OnKeyboard" (`KeyboardMessage`):
// opening carries the height in a 768-unit screen, closing the raw height. Keys, on screen or
// physical (repeat: at once, after 0.5 s, then every 0.1 s), go to the focused field. The chat
// bar sends its line after the word check (KeyboardChat) and the manager answers the chat
// filter's warnings ("Network.ucf") once a build has finished.
//
// Handlers named in data (a field's change handler) are looked up in a registry of this class:
// RunHandler("OnChatInputChanged") and the like; an unknown name runs nothing.
//
// The row layout and the opened height are pure functions, tested on their own. Without a live
// manager the class-level Close and KeyboardOpen keep a least state (the window framework and
// the reset call them in every set-up).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "core/messaging/Message.h"
#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "ui/input/KeyboardTypes.h"
#include "ui/input/KeyboardWidgets.h"

class FacilitatorWarningMessage;
struct BackAction;
class UI_UserInput;
enum class CommunicationMethod : int32_t;
namespace Engine {
class AudioSource;
class Camera;
class GameObject;
class UIRoot;
class UIWidget;
}  // namespace Engine

class KeyboardMessage : public Message {
  KVRT_TYPE(KeyboardMessage, Message, "KeyboardMessage")

 public:
  KeyboardMessage() = default;
  KeyboardMessage(bool isOpened, int32_t height) : opened(isOpened), keyboardH(height) {}
  bool opened = false;
  int32_t keyboardH = 0;
};

class StandaloneKeyboardChangeMessage : public Message {
  KVRT_TYPE(StandaloneKeyboardChangeMessage, Message, "StandaloneKeyboardChangeMessage")

 public:
  StandaloneKeyboardChangeMessage() = default;
  explicit StandaloneKeyboardChangeMessage(bool on) : useStandalone(on) {}
  bool useStandalone = false;
};

class KeyboardManager : public SingletonManagerBase<KeyboardManager> {
  KVRT_TYPE(KeyboardManager, SingletonManagerBase<KeyboardManager>, "KeyboardManager")

 public:
  KeyboardManager() = default;
  KeyboardManager(const KeyboardManager& other);
  ~KeyboardManager() override;

  // One row of keys laid out: each key's width and centre x (pixels, in the row), and the row's
  // x that centres it.
  struct RowLayout {
    std::vector<int32_t> widths;
    std::vector<int32_t> xs;
    int32_t rowX = 0;
  };
  static constexpr int32_t padding = 12;
  static constexpr int32_t keyHeight = 80;
  static constexpr int32_t backgroundPadding = 15;
  static constexpr int32_t chatBarHeight = 107;
  // Lays out a row: without the custom-keyboard switch its switch keys go (walking forward, the
  // key after a removed one is not examined); a row narrower than 11 units widens its first space
  // key to 11; a unit is min(11 / units × 93, 93) px; widths round halves to even.
  static RowLayout LayoutRow(std::vector<KeyboardKeyInfo>& keys, bool customKeyboardSwitchOn);
  // "OnKeyboard"'s height when opening: the background's height in a 768-unit-high screen,
  // halves to even.
  static int32_t OpenedHeight(float designHeight, float backgroundHeight);

  // Loads the keyboard data template at `path` as a scene copy and hands it over (none on a
  // failure). The bundle manager by default; tests serve the sample bundle.
  using DataLoader = std::function<Engine::Routine(std::string path, std::function<void(Engine::GameObject*)> done)>;
  inline static DataLoader dataLoader;
  static constexpr const char* kDataPath = "/UI/KeyboardData/";

  // --- scene fields ---
  Engine::Ref<Engine::AudioSource> soundTextType, soundTextEnter;
  Engine::Ref<UI_UserInput> focusedInputField, chatInputField, quibInputField;
  Engine::Ref<Engine::UIWidget> qwertyKeyboardBackground;
  // The template of the keyboard switch button (set in the scene).
  inline static Engine::Ref<Engine::GameObject> buttonForceKeyoard;
  inline static bool CustomKeyboardAvailable = false;
  inline static KeyboardType layoutType = KeyboardType::Qwerty;

  // --- opening and closing ---
  void Open(std::optional<KeyboardType> type = std::nullopt);
  // Closes the live manager's keyboard (unless it stays open or is closed); without one, the
  // least state.
  static void Close();
  void SwitchLayout(KeyboardType type);
  bool IsOpen() const { return isOpen_; }
  void SetIsOpen(bool open);
  // The slide tween exists, is not playing backwards and has completed.
  static bool KeyboardOpen();
  bool alwaysStayOpen() const { return alwaysStayOpen_; }
  void SetAlwaysStayOpen(bool on);
  UI_Keyboard_Built_Layout* activeBuiltLayout() const { return activeBuiltLayout_.get(); }
  void HideKeyboard();
  void ShowKeyboard();
  void OnBackButton() { Close(); }

  // --- keys ---
  static void KeyPress(const KeyboardKeyInfo& key, std::optional<bool> shift = std::nullopt);
  static void KeyHold(const KeyboardKeyInfo& key, float holdTime);
  static void KeyHoldRelease(const KeyboardKeyInfo& key, float holdTime);
  void DoubleKeyPress(const KeyboardKeyInfo& key);
  void SetShiftState(bool on);
  void SetCapsState(bool on);
  bool shiftState() const { return shiftState_; }
  void ApplyActiveSkin();
  // The key widget of the active layout that carries `key`: the same record, else the first key
  // with its command (none without a keyboard or a built layout).
  static UI_Keyboard_Key* ActiveKeyWidget(const KeyboardKeyInfo& key);
  // Gives a living key widget the skin icon, then re-applies the active skin (with or without one).
  static void SetKeyIcon(UI_Keyboard_Key* key, KeyboardSkinID icon);

  // --- chat ---
  void Chat();
  void OnSubmitChat() { Chat(); }
  void OnChatInputChanged(CommunicationMethod method);
  void OnFacilitatorWarning(FacilitatorWarningMessage& warning);
  // Asks whether to type with the game's keyboard ("54714", "2550" / "2551"); yes stores the
  // local setting "UseCustomKeyboard", switches to the layout again and posts
  // "OnStandaloneKeyboardChanged".
  static void ForceTouchscreenKeyboard();
  static void ForceChatInputFocus();
  static void ForceChatInputFocusIfActive();

  // Runs the handler registered under `name` on the live manager; false when none.
  static bool RunHandler(const std::string& name);

  // --- build ---
  Engine::Routine BuildKeyboard();
  void SetBuildingKeyboard(bool building) { buildingKeyboard_ = building; }
  bool buildingKeyboard() const { return buildingKeyboard_; }
  bool isBuilding() const { return isBuilding_; }
  const std::vector<Engine::Ref<UI_Keyboard_Built_Layout>>& builtLayouts() const { return builtLayouts_; }
  const std::vector<Engine::Ref<UI_Keyboard_Built_Layout>>& builtChatLayouts() const { return builtChatLayouts_; }
  UI_Keyboard_Skin* activeSkin() const { return activeSkinObject_.get(); }
  Engine::GameObject* keyboardRoot() const { return keyboardRoot_.get(); }
  Engine::Camera* uiCamera() const;
  const Engine::TweenPtr& tween() const { return tween_; }

  // --- least state (no live manager) ---
  static bool Exists() { return exists_ || instance() != nullptr; }
  static void SetExists(bool exists) { exists_ = exists; }
  static int CloseCount() { return closeCount_; }
  static void SetKeyboardOpen(bool open) { open_ = open; }
  static void ResetForTests();

  void MOnDestroy() override;
  void MStart() override;
  void MUpdate() override;

 private:
  void OnLanguageChanged(Message& message);
  void CleanUp();
  bool TakeData(Engine::GameObject* loaded);
  void PickSkin();
  Engine::Routine BuildLayouts();
  Engine::Routine BuildLayout(const KeyboardLayout& layout, UI_Keyboard_Built_Layout* built);
  void BuildRows(UI_Keyboard_Built_Layout* built, const std::vector<KeyboardRow>& rows);
  void FinishLayout(UI_Keyboard_Built_Layout* built);
  void ListenToWarnings(bool on);
  void SendKeyboardMessage(bool opened);
  void CloseKeyboard();
  void HandlePhysicalKeys();
  bool RepeatFires(const char* key);
  void SendCommand(KeyboardKeyCommand command);
  void SendCharacter(const std::string& character);
  BackAction BackActionOf();

  Engine::Ref<UI_KeyboardDataObject> keyboardData_;
  std::optional<UI_Keyboard_Layout> activeLanguageLayoutObject_;
  Engine::Ref<UI_Keyboard_Skin> activeSkinObject_;
  Engine::Ref<UI_Keyboard_Built_Layout> activeBuiltLayout_;
  Engine::Ref<Engine::GameObject> builtLayoutsGroup_;
  std::vector<Engine::Ref<UI_Keyboard_Built_Layout>> builtLayouts_, builtChatLayouts_;
  bool isBuilding_ = false;
  bool shiftState_ = false;
  bool alwaysStayOpen_ = false;
  bool wasAlwaysStayOpen_ = false;
  bool isOpen_ = false;
  bool buildingKeyboard_ = false;
  bool listeningToWarnings_ = false;
  Engine::TweenPtr tween_;
  Engine::Ref<Engine::UIRoot> uiRootInstance_;
  Engine::Ref<Engine::Camera> uiCam_;
  Engine::Ref<Engine::GameObject> instantiatedKeyboard_;
  Engine::Ref<Engine::GameObject> keyboardRoot_;
  std::map<std::string, float> specialKeyRepeatTimes_;

  inline static bool exists_ = false;
  inline static int closeCount_ = 0;
  inline static bool open_ = false;
};
