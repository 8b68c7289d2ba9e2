/*
 * Holds small, independent components that adjust their own transform or the layout above them.
 * Some act once at start or awake, while the rotation lock and the camera facing are applied again
 * every frame. The grid item asks for a new layout both on being enabled and on being disabled.
 */
#include "ui/widgets/UI_LayoutBehaviours.h"

#include "core/CorePlatformManager.h"
#include "core/routines/WaitController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "util/core/CoreSharedUtils.h"

void UI_GridTableItem::Start() { FindContainers(); }

void UI_GridTableItem::FindContainers() {
  // The search starts at the parent, so a table or grid on the item itself is not picked.
  Engine::Transform* parent = transform()->parent();
  Engine::GameObject* above = parent ? parent->gameObject() : nullptr;
  _table = above ? above->GetComponentInParent<Engine::UITable>() : nullptr;
  _grid = above ? above->GetComponentInParent<Engine::UIGrid>() : nullptr;
}

void UI_GridTableItem::OnEnable() {
  SceneBehaviour::OnEnable();
  Reposition();
}

void UI_GridTableItem::OnDisable() {
  Reposition();
  SceneBehaviour::OnDisable();
}

void UI_GridTableItem::Reposition() {
  // Looking up on demand lets a call that comes before Start still find its containers.
  if (!_table && !_grid) FindContainers();
  const auto gridMayMove = [](const Engine::Ref<Engine::UIGrid>& grid) {
    return grid && grid->GetComponent<Engine::UIScrollView>() == nullptr;
  };
  if (frameDelay > 0) {
    // The delayed call captures the containers and not the item, which may be gone by the time it
    // runs.
    Engine::Ref<Engine::UITable> table = _table;
    Engine::Ref<Engine::UIGrid> grid = _grid;
    OV::Waiters::WaitController::DoAfterFrames(frameDelay, [table, grid, gridMayMove] {
      if (table) table->Reposition();
      if (gridMayMove(grid)) grid->Reposition();
    });
    return;
  }
  if (_table) _table->repositionNow = true;
  if (gridMayMove(_grid)) _grid->repositionNow = true;
}

void UI_RotationLock::Start() { startRot = transform()->rotation(); }

void UI_RotationLock::Update() { transform()->SetRotation(startRot); }

void UI_ScaleIfMobile::MStart() {
  ManagedBehaviour::MStart();
  const Engine::Vector3 wanted{scale, scale, scale};
  if (CorePlatformManager::coreInstance() && CorePlatformManager::IsPhone() && transform()->localScale() != wanted)
    transform()->SetLocalScale(wanted);
}

void UI_SetResToPlatform::MAwake() {
  ManagedBehaviour::MAwake();
  if (auto* root = GetComponent<Engine::UIRoot>()) root->manualHeight = CoreSharedUtils::rootResolution();
}

void UI_LookAtCamera::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!m_camera) return;
  const Engine::Vector3 eye = m_camera->transform()->position();
  const Engine::Vector3 own = transform()->position();
  // Aiming at the camera's x and z but at the object's own height keeps the object upright.
  transform()->LookAt({eye.x, own.y, eye.z});
  // LookAt points the forward axis at the camera; the half turn makes it point away.
  transform()->Rotate(0, 180, 0);
}
