#pragma once
// The avatar naming window ("UI_Window_CreateAName") of three name wheels. The whole name is the
// first wheel's word, a space, then the second and third words written together; the third wheel
// follows the gender of the second wheel's word. The ids go out in canonical order: wheels 1, 2,
// 3, or 1, 3, 2 in a reversed language.
// CREATE (new animal): a fresh random name half a second after opening (unless one is kept), the
// play and purchase buttons disabled for 1.5 s; OK hands the name and its ids to `OnNameSelected`
// and closes. EDIT (rename for sapphires): the wheels find the shown avatar's words (more than
// two found keeps them, else a random name), the price is global "35268" and the title "35443";
// renaming sends "arn" unless it is unaffordable (the can't-afford popup) or unchanged ("35563").
// Over the animal window a creation shows the purchase or the play button by that window's mode
// and hides its grid; the close shows the grid again, rebuilt.
// Threads: main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace Engine
class CoreAudioSource;
class UI_SelectName;

class UI_Window_CreateAName : public KVRTWindow {
  KVRT_TYPE(UI_Window_CreateAName, KVRTWindow, "UI_Window_CreateAName")
  KVRT_MEMBERS(UI_Window_CreateAName)

 public:
  static constexpr const char* _windowId = "UI_Window_CreateAName";
  static constexpr const char* kRenamePrice = "35268";
  static constexpr const char* kRenameTitle = "35443";
  static constexpr const char* kSameName = "35563";
  enum class Mode : int32_t { CREATE = 1, EDIT = 2 };
  struct NameGeneratorSelectors {
    KVRT_MEMBERS(NameGeneratorSelectors)

   public:
    Engine::Ref<UI_SelectName> nameSelector01, nameSelector02, nameSelector03;
  };

  UI_Window_CreateAName() = default;
  UI_Window_CreateAName(const UI_Window_CreateAName& other);
  ~UI_Window_CreateAName() override;

  static UI_Window_CreateAName* instance() { return instance_.get(); }
  // Opens the window from its bundle and sets its mode once open.
  static void Open(Mode mode);
  using KVRTWindow::Open;

  // --- template fields ---
  NameGeneratorSelectors nameGenerator;
  Engine::Ref<Engine::UILabel> labelGeneratedName, labelTitle, labelPriceTag;
  Engine::Ref<Engine::UIButton> buttonPurchase, buttonPlay;
  Engine::Ref<Engine::GameObject> groupInitialLoading;
  Engine::Ref<CoreAudioSource> nameGeneratorSelectSound, nameGeneratorRandomSound;
  std::vector<Engine::Ref<Engine::GameObject>> onIfCreate, onIfEdit;
  Engine::Ref<Engine::Transform> groupScaleIfEdit;
  Engine::Ref<Engine::UIWidget> spritePriceTagCurrency;
  Engine::Ref<Engine::UISprite> spritePriceTag;
  Mode mode = Mode::CREATE;
  bool randomizeOnEnable = true;

  // (whole name, first, second and third word ids in canonical order)
  Engine::Delegate<void(const std::string&, const std::string&, const std::string&, const std::string&)> OnNameSelected;

  // --- called by the wheels ---
  void UpdateName();
  void UpdateThirdBarrelLabelsWithGender(bool female);
  void OnFoundName() { ++_foundNameCount; }

  void RandomizeName();
  void EnableNextButton();
  void BtnClicked_OK();
  void BtnClicked_EditName();
  void BtnClicked_Back();

  const std::string& generatedName() const { return _generatedName; }
  int32_t changeNamePrice() const { return _changeNamePrice; }
  bool canAfford() const { return _canAfford; }
  // The three word ids in the order the server takes them.
  std::vector<std::string> CanonicalIds() const;

 protected:
  void MOnDestroy() override;
  void OnOpen() override;
  void OnOpenComplete() override;
  void OnClose() override;

 private:
  void SetUpForMode();
  static Engine::Routine SetCurrentName(Engine::Ref<UI_Window_CreateAName> self);
  static void SetButtonsEnabled(UI_Window_CreateAName& window, bool on);
  void BindButtons();

  std::string _generatedName;
  int32_t _foundNameCount = 0;
  int32_t _changeNamePrice = 0;
  bool _canAfford = false;
  bool buttonsBound_ = false;
  inline static Engine::Ref<UI_Window_CreateAName> instance_;
};
