#pragma once
// The grow-up confirmation ("UI_Window_GrowUpConfirm"): a window asking whether the local player's
// first active pet is to grow into an animal ("71556" with the pet's name). Its confirm button runs
// the confirm action once and closes the window at once; any other close runs the cancel action.
// The openings are also counted, with the confirm and cancel actions of the last one kept, so
// callers' tests can answer without the window.
#include <cstdint>
#include <functional>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

class UI_Window_GrowUpConfirm : public KVRTWindow {
  KVRT_TYPE(UI_Window_GrowUpConfirm, KVRTWindow, "UI_Window_GrowUpConfirm")
  KVRT_MEMBERS(UI_Window_GrowUpConfirm)

 public:
  static constexpr const char* _windowId = "UI_Window_GrowUpConfirm";
  static constexpr const char* kConfirmText = "71556";

  // --- the openings, as asked ---
  inline static int32_t openings = 0;
  inline static std::function<void()> onConfirm, onCancel;

  UI_Window_GrowUpConfirm() = default;
  UI_Window_GrowUpConfirm(const UI_Window_GrowUpConfirm& other);
  ~UI_Window_GrowUpConfirm() override;

  static UI_Window_GrowUpConfirm* instance() { return instance_.get(); }
  // Loads the window and sets it up with the two actions.
  static void OpenWindow(std::function<void()> confirm, std::function<void()> cancel);
  static bool IsOpen() { return open_; }
  static void CloseWindow();
  static void Reset();

  Engine::Ref<Engine::UILabel> labelConfirm;
  Engine::Ref<Engine::UIButton> buttonConfirm, buttonClose;

  void Setup(std::function<void()> confirm, std::function<void()> cancel);
  void BtnCLicked_Confirm();
  bool confirmed() const { return _confirmed; }

  void OnOpen() override;
  void OnClose() override;

 protected:
  void MAwake() override;
  void MOnDestroy() override;

 private:
  inline static bool open_ = false;
  // The actions of the opening whose window is loading.
  inline static std::function<void()> liveConfirm_, liveCancel_;
  inline static Engine::Ref<UI_Window_GrowUpConfirm> instance_;
  std::function<void()> _confirmAction, _cancelAction;
  bool _confirmed = false;
};
