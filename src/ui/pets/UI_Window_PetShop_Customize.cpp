/*
 * Passes colour, eye and pattern choices on to the pet record that the open shop is previewing,
 * and the Next click to the shop itself. No pet data is kept here: each setter looks the record up
 * afresh, so a change of the previewed pet needs no notice to this window. Without a shop or a
 * previewed pet, the choice changes nothing.
 */
#include "ui/pets/UI_Window_PetShop_Customize.h"

#include <utility>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "ui/pets/UI_Window_PetShop.h"

Engine::MemberTable UI_Window_PetShop_Customize::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_PetShop_Customize>("UI_Window_PetShop_Customize")
      .Base<KVRTWindow>()
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_PetShop_Customize);

UI_Window_PetShop_Customize::~UI_Window_PetShop_Customize() {
  if (_instance.get() == this) _instance = nullptr;
}

PetInfo* UI_Window_PetShop_Customize::petInfo() {
  UI_Window_PetShop* shop = UI_Window_PetShop::instance();
  // The raw pointer does not own the record, so it should be used at once, as the setters do, and
  // not stored.
  return shop ? shop->spawnedPetInfo().get() : nullptr;
}

void UI_Window_PetShop_Customize::SetBodyColor1(const std::string& colorDefId) {
  // Recorded before the lookup, so a call shows up in `calls` even when there is no pet to change;
  // the other setters do the same.
  calls.push_back("SetBodyColor1 " + colorDefId);
  if (PetInfo* pet = petInfo()) pet->setColorBody1DefID(colorDefId);
}

void UI_Window_PetShop_Customize::SetBodyColor2(const std::string& colorDefId) {
  calls.push_back("SetBodyColor2 " + colorDefId);
  if (PetInfo* pet = petInfo()) pet->setColorBody2DefID(colorDefId);
}

void UI_Window_PetShop_Customize::SetEyeColor(const std::string& colorDefId) {
  calls.push_back("SetEyeColor " + colorDefId);
  if (PetInfo* pet = petInfo()) pet->setColorEyeDefID(colorDefId);
}

void UI_Window_PetShop_Customize::SetEyes(const std::string& eyeDefId) {
  calls.push_back("SetEyes " + eyeDefId);
  if (PetInfo* pet = petInfo()) pet->setEyeDefID(eyeDefId);
}

void UI_Window_PetShop_Customize::SetPattern(const std::string& patternDefId) {
  calls.push_back("SetPattern " + patternDefId);
  if (PetInfo* pet = petInfo()) pet->setPatternDefID(patternDefId);
}

void UI_Window_PetShop_Customize::BtnClicked_Next() {
  if (UI_Window_PetShop* shop = UI_Window_PetShop::instance()) shop->BtnClicked_Next();
}

void UI_Window_PetShop_Customize::BindButtons() {
  // Keeps a reopened window from adding a second handler, which would pass one click to the shop
  // twice.
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Window_PetShop_Customize> self(this);
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (button->gameObject()->name() == "btn_Next")
      button->onClick.Add([self] {
        if (UI_Window_PetShop_Customize* w = self.get()) w->BtnClicked_Next();
      });
}

void UI_Window_PetShop_Customize::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  _instance = this;
}

void UI_Window_PetShop_Customize::OnClose() {
  KVRTWindow::OnClose();
  // Leaves the static alone if another window has registered itself since.
  if (_instance.get() == this) _instance = nullptr;
}
