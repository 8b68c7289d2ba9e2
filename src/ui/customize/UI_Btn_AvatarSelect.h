#pragma once
// An avatar or pet choice tile, least form: the actor record, flag and holder of each set-up.
// As an entry of the animal window it builds the record's model under itself (the window's
// preview template, in place of the tile's model), hands the tapped or first highlighted entry
// to the window's `UpdateSelectedAvatar`, and its buy handler to the window's buy step; the
// selected state is a plain flag (`ToggleSelected`, counted). No tile, price, badge or
// highlight is shown.
#include <cstdint>
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class ActorBase;
class AvatarDef;
class PurchasedItemInfo;
class UI_PageSystemItem;
class UI_Window_AvatarCreate;

class UI_Btn_AvatarSelect : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_AvatarSelect, SceneBehaviour, "UI_Btn_AvatarSelect")

 public:
  UI_Btn_AvatarSelect() = default;
  UI_Btn_AvatarSelect(const UI_Btn_AvatarSelect& other) = default;

  void Setup(std::shared_ptr<PurchasedItemInfo> actor, bool flag, UI_PageSystemItem* holder);

  std::shared_ptr<PurchasedItemInfo> actorInfo;
  bool setupFlag = false;
  UI_PageSystemItem* pageSystemItem = nullptr;  // the holder of the last set-up
  int32_t setups = 0;

  // --- as an entry of the animal window ---
  Engine::Ref<UI_Window_AvatarCreate> avatarCreateWindow;
  std::shared_ptr<AvatarDef> avatarDef() const;
  // The first actor among the children, inactive ones included.
  ActorBase* spawnedAvatar() const;
  bool isLoading() const { return false; }
  bool IsSelected() const { return selected; }
  void ToggleSelected(bool on) {
    selected = on;
    ++selectionToggles;
  }
  void BtnClicked_AvatarButton();
  void BtnClicked_BuyAvatar();
  bool selected = false;
  int32_t selectionToggles = 0;
};
