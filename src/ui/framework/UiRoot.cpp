/*
 * Creates the object tree that holds the widget-kit windows, with a UIWindowStack on each layer.
 * Build looks the root up by name first, so repeated calls give the same tree.
 */
#include "ui/framework/UiRoot.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/WidgetKit.h"
#include "ui/framework/UIWindowStack.h"

namespace {

Engine::GameObject* RootChild(Engine::GameObject* parent, const char* name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

void Layer(Engine::GameObject* parent, const char* name) { RootChild(parent, name)->AddComponent<UIWindowStack>(); }

}  // namespace

Engine::GameObject* UiRoot::Build() {
  // An existing root is returned as it is; its layers are not checked or completed.
  if (Engine::GameObject* existing = Engine::GameObject::Find("UI Root")) return existing;
  Engine::GameObject* root = Engine::GameObject::Create("UI Root");
  root->AddComponent<Engine::UIRoot>();
  Engine::GameObject* camera = RootChild(root, "Camera");
  Layer(camera, "Windows");
  Layer(camera, "Non-Windows");
  Layer(camera, "Keyboard");
  Layer(RootChild(root, "CameraPopups"), "Popups");
  // Marking the root is enough, because its children go with it.
  Engine::SceneManager::DontDestroyOnLoad(root);
  return root;
}
