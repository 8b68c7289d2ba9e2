#pragma once
// The missions button: opens the missions window and shows the active mission's progress. It
// removes itself unless global "78319" is on; while enabled it refreshes on every mission
// activation and progress reply.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UITexture;
}  // namespace Engine
class MissionActiveateMessage;
class MissionUpdateProgressMessage;

class UI_Btn_Missions : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Missions, ManagedBehaviour, "UI_Btn_Missions")
  KVRT_MEMBERS(UI_Btn_Missions)

 public:
  UI_Btn_Missions() = default;
  UI_Btn_Missions(const UI_Btn_Missions& other);
  ~UI_Btn_Missions() override;

  Engine::Ref<Engine::GameObject> groupOnIfMissionActive;
  Engine::Ref<Engine::UITexture> widgetProgress;  // its fill amount shows the progress

  void Setup();
  void Refresh();
  void OnClick();
  void OnMissionActivate(MissionActiveateMessage& reply);
  void OnMissionProgressUpdate(MissionUpdateProgressMessage& reply);

 protected:
  void MStart() override;
  void MOnEnable() override;
  void MOnDisable() override;

 private:
  void Listen(bool on);
  bool listening_ = false;
  bool bound_ = false;
};
