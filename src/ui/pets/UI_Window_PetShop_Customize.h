#pragma once
// The pet shop's colouring step, least form: a window that edits the shop's previewed pet record
// (`SetBodyColor1`, `SetBodyColor2`, `SetEyeColor`, `SetEyes`, `SetPattern` by def id, each call
// recorded as "<setter> <id>") and hands its Next button to the shop. No tabs, wheels or option
// toggles.
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

class PetInfo;

class UI_Window_PetShop_Customize : public KVRTWindow {
  KVRT_TYPE(UI_Window_PetShop_Customize, KVRTWindow, "UI_Window_PetShop_Customize")
  KVRT_MEMBERS(UI_Window_PetShop_Customize)

 public:
  static constexpr const char* _windowId = "UI_Window_PetShop_Customize";
  UI_Window_PetShop_Customize() = default;
  UI_Window_PetShop_Customize(const UI_Window_PetShop_Customize& other) : KVRTWindow(other) {}
  ~UI_Window_PetShop_Customize() override;

  static UI_Window_PetShop_Customize* instance() { return _instance.get(); }
  // The shop's previewed record, or none when no shop is open.
  static PetInfo* petInfo();
  void SetBodyColor1(const std::string& colorDefId);
  void SetBodyColor2(const std::string& colorDefId);
  void SetEyeColor(const std::string& colorDefId);
  void SetEyes(const std::string& eyeDefId);
  void SetPattern(const std::string& patternDefId);
  void BtnClicked_Next();
  inline static std::vector<std::string> calls;

  void OnOpen() override;
  void OnClose() override;

 private:
  void BindButtons();
  bool buttonsBound_ = false;
  inline static Engine::Ref<UI_Window_PetShop_Customize> _instance;
};
