#include "ui/framework/CanvasUi.h"

#include <string>

#include "content/PackagedTemplates.h"
#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/framework/CoreWindowManager.h"
#include "ui/framework/UI_CanvasRoot.h"
#include "ui/framework/UI_GlobalWindow_Loading.h"
#include "ui/framework/UI_LoadingBlocker.h"
#include "ui/framework/UI_Reset.h"

namespace {

template <class T>
bool Carries(Engine::GameObject& tpl, const char* path) {
  if (tpl.GetComponent<T>()) return true;
  Dbg::LogError(std::string("Packaged template ") + path + " unavailable: it has no " + std::string(T::StaticType().fullName));
  return false;
}

void PlaceRoot(const PackagedTemplates& package) {
  bool placed = false;
  package.Use(CanvasUi::kLoadingWindowPath, [&](Engine::GameObject& tpl) {
    if (!Carries<UI_GlobalWindow_Loading>(tpl, CanvasUi::kLoadingWindowPath)) return;
    UI_CanvasRoot::Build(false, {Engine::Ref<Engine::GameObject>(&tpl)});
    placed = true;
  });
  if (!placed) UI_CanvasRoot::Build();
}

void PlaceBlocker(const PackagedTemplates& package) {
  bool placed = false;
  package.Use(CanvasUi::kLoadingBlockerPath, [&](Engine::GameObject& tpl) {
    if (!Carries<UI_LoadingBlocker>(tpl, CanvasUi::kLoadingBlockerPath)) return;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(tpl);
    if (!copy) return;
    copy->SetName("UI_LoadingBlocker");
    Engine::SceneManager::DontDestroyOnLoad(copy);
    placed = true;
  });
  if (!placed) UI_LoadingBlocker::Build();
}

}  // namespace

void CanvasUi::PlacePersistent() {
  // The manager first: canvas windows take their managed calls from it.
  if (!Engine::FindObjectOfType<WindowManager>(true)) {
    Engine::GameObject* go = Engine::GameObject::Create("WindowManager");
    Engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<WindowManager>();
  }
  const bool needRoot = !UI_CanvasRoot::instance();
  const bool needBlocker = !UI_LoadingBlocker::instance() && !Engine::FindObjectOfType<UI_LoadingBlocker>(true);
  if (needRoot || needBlocker) {
    const PackagedTemplates package;
    if (needRoot) PlaceRoot(package);
    if (needBlocker) PlaceBlocker(package);
  }
  if (!UI_Reset::instance()) UI_Reset::Build();
}
