#include "net/connection/DisableOnFakeServer.h"

#include "engine/GameObject.h"
#include "net/connection/NetworkManager.h"

void DisableOnFakeServer::Start() {
  SceneBehaviour::Start();
  // The grid widgets that would reposition their children come with the window framework.
  if (NetworkManager::IsFakeServerMode() && gameObject()) gameObject()->SetActive(!isDisabled);
}
