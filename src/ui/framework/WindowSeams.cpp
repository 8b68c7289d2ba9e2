/*
 * Holds the one shared set of seams and runs bundle loads as coroutines on the common runner.
 */
#include "ui/framework/WindowSeams.h"

#include <utility>

#include "content/CoreBundleManager.h"
#include "core/routines/GCR.h"
#include "engine/GameObject.h"

namespace {
WindowSeams gWindowSeams;
}

WindowSeams& WindowSeams::Get() { return gWindowSeams; }
// Replaces the whole object, so each function is empty again and its captures are released.
void WindowSeams::Reset() { gWindowSeams = WindowSeams{}; }

void WindowSeams::LoadFromBundles(const std::string& bundlePath, WindowAssetLoad load, AssetDone done) {
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  GCR* runner = GCR::instance();
  if (!bundles || !runner) {
    // The callback runs here, before the call returns, so callers must be ready for an immediate
    // null.
    done(nullptr);
    return;
  }
  const bool instantiate = load == WindowAssetLoad::Instantiate;
  runner->StartCoroutine(bundles->LoadBundledAssetOfType(
      bundlePath, instantiate ? Engine::GameObject::StaticType() : Engine::Object::StaticType(), std::move(done),
      instantiate ? BundleLoadType::InstantiateAsset : BundleLoadType::GlobalAsset,
      instantiate ? BundleQueue::UI : BundleQueue::HighPriority, AssetQualityLevel::None, false, false));
}
