/*
 * Puts the long-lived canvas objects into the scene at start, each only when none is there yet.
 * For each one it looks up a packaged template and checks that it carries the expected behaviour;
 * otherwise it falls back to building the object in code. The progress screen differs: its
 * template is handed to the caller instead of being placed.
 */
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
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/UI_Reset.h"

namespace {

template <class T>
bool Carries(Engine::GameObject& tpl, const char* path) {
  if (tpl.GetComponent<T>()) return true;
  Dbg::LogError(std::string("Packaged template ") + path + " unavailable: it has no " + std::string(T::StaticType().fullName));
  return false;
}

void PlaceRoot(const PackagedTemplates& package) {
  // Stays false both when the callback is not run and when the template lacks its behaviour, so
  // either case ends in the plain root below.
  bool placed = false;
  package.Use(CanvasUi::kLoadingWindowPath, [&](Engine::GameObject& tpl) {
    if (!Carries<UI_GlobalWindow_Loading>(tpl, CanvasUi::kLoadingWindowPath)) return;
    UI_CanvasRoot::Build(false, {Engine::Ref<Engine::GameObject>(&tpl)});
    placed = true;
  });
  if (!placed) UI_CanvasRoot::Build();
}

// A copy of the template at `path` carrying T, named `name` and kept across scene loads; false
// (logged) when the package has none.
template <class T>
bool PlaceCopy(const PackagedTemplates& package, const char* path, const char* name) {
  bool placed = false;
  package.Use(path, [&](Engine::GameObject& tpl) {
    if (!Carries<T>(tpl, path)) return;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(tpl);
    if (!copy) return;
    copy->SetName(name);
    Engine::SceneManager::DontDestroyOnLoad(copy);
    placed = true;
  });
  return placed;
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
  // The search also counts a blocker that is in the scene but not set as the instance, so no
  // second one is made.
  const bool needBlocker = !UI_LoadingBlocker::instance() && !Engine::FindObjectOfType<UI_LoadingBlocker>(true);
  const bool needDialog = !UI_Reset::instance();
  // The needs are worked out first so that the package is set up only when something is missing.
  if (!needRoot && !needBlocker && !needDialog) return;
  const PackagedTemplates package;
  if (needRoot) PlaceRoot(package);
  if (needBlocker && !PlaceCopy<UI_LoadingBlocker>(package, kLoadingBlockerPath, "UI_LoadingBlocker"))
    UI_LoadingBlocker::Build();
  if (needDialog && !PlaceCopy<UI_Reset>(package, kResetDialogPath, "UI_Reset")) UI_Reset::Build();
}

UI_ProgressScreen* CanvasUi::MakeProgressScreenTemplate() {
  Engine::GameObject* tpl = PackagedTemplates().Keep(kProgressScreenPath);
  if (tpl && Carries<UI_ProgressScreen>(*tpl, kProgressScreenPath)) return tpl->GetComponent<UI_ProgressScreen>();
  // A kept template lives until someone destroys it, so one that cannot be used is destroyed here
  // before the fallback is built.
  if (tpl) Engine::Object::DestroyImmediate(tpl);
  // Three labels: the progress, the archive downloader's estimated time and its sizes.
  return UI_ProgressScreen::BuildTemplate(3, 3);
}
