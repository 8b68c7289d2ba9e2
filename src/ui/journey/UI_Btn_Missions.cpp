/*
 * Drives the missions button from start to removal: MStart decides whether it may stay, binds the
 * click and waits for the user before the first refresh. Enabling and disabling switch two message
 * listeners, and both messages end in the same Refresh, which reads the active mission anew and
 * ignores the message contents.
 */
#include "ui/journey/UI_Btn_Missions.h"

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/features/MissionDefs.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "ui/journey/UI_Window_Missions.h"

namespace {

constexpr const char* kMissionsButtonOnGlobal = "78319";

}  // namespace

Engine::MemberTable UI_Btn_Missions::MakeMemberTable() {
  using P = UI_Btn_Missions;
  return Engine::MemberTableBuilder<P>("UI_Btn_Missions")
      .Field("groupOnIfMissionActive", &P::groupOnIfMissionActive)
      .Field("widgetProgress", &P::widgetProgress)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Btn_Missions);

// Copies the widgets but not listening_ and bound_: a copy is registered nowhere yet, and a copied
// true would make it skip its own registration.
UI_Btn_Missions::UI_Btn_Missions(const UI_Btn_Missions& other)
    : ManagedBehaviour(other), groupOnIfMissionActive(other.groupOnIfMissionActive), widgetProgress(other.widgetProgress) {}

// Covers destruction while still listening, since the listeners were added with this object's
// address; after a disable it does nothing.
UI_Btn_Missions::~UI_Btn_Missions() { Listen(false); }

void UI_Btn_Missions::MStart() {
  ManagedBehaviour::MStart();
  if (!GlobalChartData::GetBoolWithDefID(kMissionsButtonOnGlobal, false)) {
    Engine::Object::Destroy(gameObject());
    // Without this return the click and the waiter would still be set up for an object that is
    // going away.
    return;
  }
  if (!bound_) {
    bound_ = true;
    if (auto* button = gameObject()->GetComponent<Engine::UIButton>()) {
      const Engine::Ref<UI_Btn_Missions> self(this);
      button->onClick.Add([self] {
        if (UI_Btn_Missions* b = self.get()) b->OnClick();
      });
    }
  }
  const Engine::Ref<UI_Btn_Missions> self(this);
  // The user may not be loaded when the button starts, and Refresh does nothing without one. The
  // Ref lets the button vanish during the wait.
  OV::Waiters::WaitController::DoAfter([] { return UserInfo::Me::User() != nullptr; },
                                       [self] {
                                         if (UI_Btn_Missions* b = self.get()) b->Refresh();
                                       });
}

void UI_Btn_Missions::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  Listen(true);
}

void UI_Btn_Missions::MOnDisable() {
  Listen(false);
  ManagedBehaviour::MOnDisable();
}

void UI_Btn_Missions::Listen(bool on) {
  // Keeps adds and removes paired: a repeated call with the same state changes nothing, so no
  // listener is registered twice.
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    CoreMessageManager::AddListener<UI_Btn_Missions, MissionActiveateMessage>(this, &UI_Btn_Missions::OnMissionActivate);
    CoreMessageManager::AddListener<UI_Btn_Missions, MissionUpdateProgressMessage>(
        this, &UI_Btn_Missions::OnMissionProgressUpdate);
  } else {
    CoreMessageManager::RemoveListener<UI_Btn_Missions, MissionActiveateMessage>(this,
                                                                                 &UI_Btn_Missions::OnMissionActivate);
    CoreMessageManager::RemoveListener<UI_Btn_Missions, MissionUpdateProgressMessage>(
        this, &UI_Btn_Missions::OnMissionProgressUpdate);
  }
}

void UI_Btn_Missions::Setup() { Refresh(); }

void UI_Btn_Missions::Refresh() {
  if (!UserInfo::Me::User()) return;
  const auto active = UserInfo::Me::ActiveMissionDef();
  if (groupOnIfMissionActive) groupOnIfMissionActive->SetActive(active != nullptr);
  // With no active mission the fill keeps its old value, while the group above is switched off.
  if (active && widgetProgress) widgetProgress->fillAmount = active->GetNormalizedProgess();
}

void UI_Btn_Missions::OnClick() { UI_Window_Missions::OpenWindow(); }

void UI_Btn_Missions::OnMissionActivate(MissionActiveateMessage&) { Refresh(); }

void UI_Btn_Missions::OnMissionProgressUpdate(MissionUpdateProgressMessage&) { Refresh(); }
