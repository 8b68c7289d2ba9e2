#include "ui/framework/CanvasUi.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/framework/CoreWindowManager.h"
#include "ui/framework/UI_CanvasRoot.h"
#include "ui/framework/UI_LoadingBlocker.h"
#include "ui/framework/UI_Reset.h"

void CanvasUi::PlacePersistent() {
  // The manager first: canvas windows take their managed calls from it.
  if (!Engine::FindObjectOfType<WindowManager>(true)) {
    Engine::GameObject* go = Engine::GameObject::Create("WindowManager");
    Engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<WindowManager>();
  }
  if (!UI_CanvasRoot::instance()) UI_CanvasRoot::Build();
  if (!UI_LoadingBlocker::instance() && !Engine::FindObjectOfType<UI_LoadingBlocker>(true)) UI_LoadingBlocker::Build();
  if (!UI_Reset::instance()) UI_Reset::Build();
}
