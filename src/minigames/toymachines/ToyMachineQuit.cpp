/*
 * Looks up a button on an object or its named descendant and adds a click action, reporting false
 * when none is found.
 */
#include "minigames/toymachines/ToyMachineQuit.h"

#include <utility>

#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/CoreTransformExtensions.h"

namespace MiniGames::ToyMachines {

bool BindButton(Engine::GameObject* root, const char* name, std::function<void()> action) {
  if (!root) return false;
  Engine::GameObject* holder = root;
  if (name) {
    Engine::Transform* child = CoreTransformExtensions::FindChildByName(root->transform(), name, true, true, true);
    holder = child ? child->gameObject() : nullptr;
  }
  // A failed child lookup leaves holder null, which skips the component query.
  auto* button = holder ? holder->GetComponent<Engine::UIButton>() : nullptr;
  if (!button) return false;
  button->onClick.Add(std::move(action));
  return true;
}

}  // namespace MiniGames::ToyMachines
