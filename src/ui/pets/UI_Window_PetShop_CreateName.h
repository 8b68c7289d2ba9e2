#pragma once
// The pet naming window ("UI_Window_PetShop_CreateName"): two word barrels make a pet's name,
// sent as the two words' def ids. In `CREATE` (the pet shop's naming step) it offers a random
// name, the price and, with advanced shopping, how many pets to buy (1 to global "83578", by
// buttons, holding or typing); its purchase button stores the words and count in the statics
// and asks the shop to buy. In `EDIT` it renames the pet the avatar customizer shows for a price
// in sapphires ("prn"). In French, Portuguese and Spanish the barrels show the lists swapped, so
// `name1` is always the word of list "28907".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class UIButton;
class UIInput;
class UILabel;
class UISprite;
class UITexture;
}  // namespace Engine
class CoreAudioSource;
class PetInfo;
class UI_SelectName;

class UI_Window_PetShop_CreateName : public KVRTWindow {
  KVRT_TYPE(UI_Window_PetShop_CreateName, KVRTWindow, "UI_Window_PetShop_CreateName")
  KVRT_MEMBERS(UI_Window_PetShop_CreateName)

 public:
  static constexpr const char* _windowId = "UI_Window_PetShop_CreateName";
  enum class Mode : int32_t { CREATE = 1, EDIT = 2 };

  UI_Window_PetShop_CreateName() = default;
  UI_Window_PetShop_CreateName(const UI_Window_PetShop_CreateName& other);
  ~UI_Window_PetShop_CreateName() override;

  static UI_Window_PetShop_CreateName* instance() { return _instance.get(); }
  static void Open(Mode mode);
  using KVRTWindow::Open;
  inline static int32_t numOfPets = 1;
  inline static std::string name1;
  inline static std::string name2;

  // --- template ---
  Mode mode = Mode::CREATE;
  Engine::Ref<UI_SelectName> nameSelector01, nameSelector02;
  Engine::Ref<Engine::UILabel> label_generatedName, labelTitle, labelPriceTag, labelPetAmount;
  Engine::Ref<Engine::UIInput> inputPetAmount;
  Engine::Ref<Engine::GameObject> groupInitialLoading, groupPurchaseButton, groupChangeAmount, groupNormalShopping,
      groupAdvancedShopping;
  Engine::Ref<Engine::UISprite> spriteBG;
  Engine::Ref<Engine::UITexture> spriteCurrency;
  Engine::Ref<Engine::UIButton> buttonNext;
  std::vector<Engine::Ref<Engine::GameObject>> onIfCreate, onIfEdit;
  Engine::Ref<CoreAudioSource> nameGeneratorSelectSound, nameGeneratorRandomSound;

  // --- state ---
  std::string generatedName;
  int32_t _changeNamePrice = 0;
  bool _canAfford = false;
  int32_t _foundNameCount = 0;
  bool randomizeOnEnable = true;
  bool _holdingUp = false, _holdingDown = false;
  float _holdTime = 0;
  float _holdingUpdateInterval = 0.5f;

  // The pet a rename is for: the customizer's current pet, or none.
  static std::shared_ptr<PetInfo> PetRenameInfo();

  void UpdateName();
  void UpdateSecondBarrelLabelsWithGender(bool female);
  void OnFoundName() { ++_foundNameCount; }
  void RandomizeName();
  void BtnClicked_Purchase();
  void BtnClicked_EditName();
  void BtnClicked_PetUP();
  void BtnClicked_PetDWN();
  void OnPetUpHold() { _holdingUp = true; }
  void OnPetDownHold() { _holdingDown = true; }
  void OnPetAmountRelease() { _holdingUp = _holdingDown = false; }
  void SetPetAmount();
  void SetupCreateWindow();
  void SetupEditWindow();

  void OnOpen() override;
  void OnOpenComplete() override;
  void OnClose() override;
  void MUpdate() override;

 private:
  static Engine::Routine RestoreName(Engine::Ref<UI_Window_PetShop_CreateName> window);
  static int32_t MaxPets();
  void ColorPriceTag(bool affordable);
  void StoreWords();
  void BindButtons();
  bool buttonsBound_ = false;
  inline static Engine::Ref<UI_Window_PetShop_CreateName> _instance;
};
