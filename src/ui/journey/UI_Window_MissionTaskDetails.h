#pragma once
// The task details sub-window of the mission details, least form: a plain window of the template
// that keeps the task row it was set up with and runs the close action it was given when it
// closes.
#include <functional>
#include <utility>

#include "engine/Object.h"
#include "engine/MemberTable.h"
#include "ui/framework/KVRTWindow.h"

class UI_Btn_Mission_Task;

class UI_Window_MissionTaskDetails : public KVRTWindow {
  KVRT_TYPE(UI_Window_MissionTaskDetails, KVRTWindow, "UI_Window_MissionTaskDetails")
  KVRT_MEMBERS(UI_Window_MissionTaskDetails)

 public:
  UI_Window_MissionTaskDetails() = default;
  UI_Window_MissionTaskDetails(const UI_Window_MissionTaskDetails& other) = default;
  void Setup(UI_Btn_Mission_Task* row, std::function<void()> onClose) {
    taskRow = row;
    onClose_ = std::move(onClose);
  }
  void OnClose() override {
    KVRTWindow::OnClose();
    if (auto done = std::move(onClose_)) done();
  }
  Engine::Ref<UI_Btn_Mission_Task> taskRow;

 private:
  std::function<void()> onClose_;
};
