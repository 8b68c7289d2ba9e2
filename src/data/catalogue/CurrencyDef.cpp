/*
 * Reads currency pile and exchange defs from their rows and spawns a pile's attachment model. The
 * spawn is a coroutine that hands the bundle load to the global runner, waits for it, then parents
 * and places the object.
 */
#include "data/catalogue/CurrencyDef.h"

#include <memory>
#include <utility>

#include "core/routines/GCR.h"
#include "data/DefAssetSeam.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace {

// Takes path and parent by value, since the coroutine goes on after the caller's arguments are
// gone.
Engine::Routine SpawnAttachmentRoutine(bool hasAttachment, std::string path, Engine::Ref<Engine::GameObject> parent,
                                       bool hadParent) {
  const bool bundles = DefAssetSeam::BundleManagerExists();
  GCR* runner = GCR::instance();
  if (!hasAttachment || !bundles || !runner) co_return;
  // Shared between this routine and the load callback, so the slot exists for as long as either
  // may use it.
  auto loaded = std::make_shared<Engine::Ref<Engine::GameObject>>();
  Engine::Coroutine load = runner->StartCoroutine(
      DefAssetSeam::LoadUIObject(std::move(path), [loaded](Engine::GameObject* object) { *loaded = object; }));
  co_yield load;
  Engine::GameObject* object = loaded->get();
  if (!object) co_return;
  if (hadParent) {
    // A parent destroyed during the load leaves the object where it was made.
    if (Engine::GameObject* p = parent.get()) object->transform()->SetParent(p->transform(), false);
  }
  // Runs with or without a parent; unparented, the object lands at the world origin. Scale is left
  // as loaded.
  object->transform()->SetLocalPositionAndRotation(Engine::Vector3{}, Engine::Quaternion::identity());
}

}  // namespace

void CurrencyDef::LoadEntry() {
  BaseDef::LoadEntry();
  uiScale = LoadFloat("UIScale");
  uiRotation = LoadVector3("UIRotation");
  uiPosition = LoadVector3("UIPosition");
  hasAttachment = LoadBool("HasAttachment");
  bundleID = LoadString("BundleID");
  imageChartRef = LoadString("ImageChartRef");
}

Engine::Routine CurrencyDef::SpawnAttachment(Engine::GameObject* inParent) {
  // A bundleID of "abc" loads "abc/Attachment/".
  return SpawnAttachmentRoutine(hasAttachment, bundleID + "/Attachment/", Engine::Ref<Engine::GameObject>(inParent), inParent != nullptr);
}

void CurrencyExchangeDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  resultValue = LoadInt("ResultValue");
  resultCurrencyType = static_cast<::CurrencyType>(LoadInt("ResultCurrencyType"));
}
