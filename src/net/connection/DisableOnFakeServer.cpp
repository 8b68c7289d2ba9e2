#include "net/connection/DisableOnFakeServer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "net/connection/NetworkManager.h"
#include "util/SharedUtils.h"

void DisableOnFakeServer::Start() {
  SceneBehaviour::Start();
  Engine::GameObject* object = gameObject();
  if (!NetworkManager::IsFakeServerMode() || !object) return;
  SharedUtils::SetActiveUI(object, !isDisabled);
  // A grid above it lays its children out again without (or with) this one.
  Engine::Transform* parent = object->transform()->parent();
  if (Engine::UIGrid* grid = parent ? parent->gameObject()->GetComponentInParent<Engine::UIGrid>() : nullptr)
    grid->Reposition();
}
