#pragma once
// The egg hatching stage window ("UI_Window_EggHatchingStage"), open while the player looks at the
// dinosaur level's hatching stage. Its hatch button asks the stage for the player's eggs and its
// ledger button opens the redemption ledger. Every frame its content shows only while the stage
// exists and reveals no hatched pet, and the ledger button only while, besides, no ledger window
// is open. Opening slides the HUD out; closing slides it back and closes an open ledger.
// `IsOpen` holds from an opening (the window may still be loading) until its close.
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

class DinoEggHatchingStage;
namespace Engine {
class GameObject;
class UIButton;
}  // namespace Engine

class UI_Window_EggHatchingStage : public KVRTWindow {
  KVRT_TYPE(UI_Window_EggHatchingStage, KVRTWindow, "UI_Window_EggHatchingStage")
  KVRT_MEMBERS(UI_Window_EggHatchingStage)

 public:
  static constexpr const char* _windowId = "UI_Window_EggHatchingStage";
  static constexpr const char* kLedgerWindowId = "UI_Window_Redemption_Ledger";
  static constexpr const char* kHudTweenGroup = "hudsocial";

  UI_Window_EggHatchingStage() = default;
  UI_Window_EggHatchingStage(const UI_Window_EggHatchingStage& other);
  ~UI_Window_EggHatchingStage() override;

  static UI_Window_EggHatchingStage* instance() { return instance_.get(); }
  // Loads the window and hands it the stage once it is ready.
  static void OpenWindow(DinoEggHatchingStage* stage);
  static bool IsOpen() { return open_; }
  static void CloseWindow();
  static void Reset();

  Engine::Ref<Engine::GameObject> groupLedger;
  Engine::Ref<Engine::UIButton> buttonHatch, buttonLedger;

  void Setup(DinoEggHatchingStage* stage);
  DinoEggHatchingStage* stage() const;
  void BtnClicked_Hatch();
  void BtnClicked_Ledger();

  void OnOpen() override;
  void OnClose() override;

 protected:
  void MAwake() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  inline static bool open_ = false;
  // The stage of the opening whose window is loading.
  inline static Engine::Ref<DinoEggHatchingStage> liveStage_;
  inline static Engine::Ref<UI_Window_EggHatchingStage> instance_;
  Engine::Ref<DinoEggHatchingStage> _stage;
};
