/*
 * Turns a press into a chest tap or a box interaction. Update casts one ray per press and hands a
 * box to TouchBox, which either interacts at once in flag mode or queues it. Only the front of the
 * queue is being opened; RemoveFromQueue and InteractNext move it along. Input starts disabled
 * until SetInputEnabled is called.
 */
#include "minigames/treasuregrid/TreasureHuntInputHandler.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "minigames/treasuregrid/TreasureHuntChest.h"
#include "minigames/treasuregrid/TreasureHuntsGame.h"
#include "minigames/treasuregrid/TreasureHuntsGrid.h"

namespace MiniGames::TreasureHunts {

Engine::MemberTable TreasureHuntInputHandler::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntInputHandler>("MiniGames.TreasureHunts.TreasureHuntInputHandler")
      .Field("mainCamera", &TreasureHuntInputHandler::mainCamera)
      .Field("flagMode", &TreasureHuntInputHandler::flagMode)
      .Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntInputHandler);

void TreasureHuntInputHandler::Initialize() {
  ++initializations;
  touchQueue.clear();
  ignoreTouch = false;
}

void TreasureHuntInputHandler::TouchBox(TreasureHuntLockBox* box) {
  if (!box || !_inputEnabled || ignoreTouch) return;
  if (flagMode) {
    box->Interact();
    return;
  }
  if (box->Opened() || box->Flagged()) return;
  for (const auto& queued : touchQueue)
    if (queued.get() == box) return;
  // The front box stays queued after its Interact, so a size of 1 means nothing was waiting. With
  // A queued, pressing B makes the size 2 and B waits for InteractNext.
  touchQueue.emplace_back(box);
  if (touchQueue.size() == 1) box->Interact();
}

void TreasureHuntInputHandler::RemoveFromQueue(TreasureHuntLockBox* box) {
  // References whose box is gone are dropped in the same pass.
  touchQueue.erase(std::remove_if(touchQueue.begin(), touchQueue.end(),
                                  [box](const Engine::Ref<TreasureHuntLockBox>& q) { return !q || q.get() == box; }),
                   touchQueue.end());
}

void TreasureHuntInputHandler::InteractNext() {
  // Boxes opened or flagged while waiting are skipped. With B opened and C closed, B is erased and
  // C interacts. A front box that is still closed interacts again, so remove it first to move on.
  while (!touchQueue.empty()) {
    TreasureHuntLockBox* next = touchQueue.front().get();
    if (next && !next->Opened() && !next->Flagged()) {
      next->Interact();
      return;
    }
    touchQueue.erase(touchQueue.begin());
  }
}

void TreasureHuntInputHandler::ClearQueue() { touchQueue.clear(); }

void TreasureHuntInputHandler::Update() {
  const bool down = Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0);
  if (!down) {
    pressed_ = false;
    ignoreTouch = false;
    return;
  }
  if (pressed_) return;
  // Set before the input checks, so a press begun while input is off is used up and does nothing
  // if input comes on mid-hold.
  pressed_ = true;
  if (!_inputEnabled || ignoreTouch) return;
  Engine::Camera* camera = mainCamera ? mainCamera.get() : Engine::Camera::main();
  if (!camera) return;
  const Engine::Vector3 at = Engine::Input::touchCount() > 0
                                 ? Engine::Vector3(Engine::Input::GetTouch(0).position.x, Engine::Input::GetTouch(0).position.y, 0)
                                 : Engine::Input::mousePosition();
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(camera->ScreenPointToRay(at), hit)) return;
  if (!hit.collider) return;
  if (auto* chest = hit.collider->gameObject()->GetComponent<TreasureHuntChest>()) {
    chest->Tap();
    return;
  }
  // The collider may sit on the box or on its direct child; a miss passes null, which TouchBox
  // ignores.
  TreasureHuntLockBox* box = hit.collider->gameObject()->GetComponent<TreasureHuntLockBox>();
  if (!box && hit.collider->transform()->parent())
    box = hit.collider->transform()->parent()->gameObject()->GetComponent<TreasureHuntLockBox>();
  TouchBox(box);
}

}  // namespace MiniGames::TreasureHunts
