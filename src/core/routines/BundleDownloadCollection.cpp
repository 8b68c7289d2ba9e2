/*
 * Forwards load and instantiate requests to the installed hooks and adds the routines they start
 * to this collection. The hooks are shared by all collections, while the target belongs to each
 * one.
 */
#include "core/routines/BundleDownloadCollection.h"

#include "core/logging/Dbg.h"

BundleDownloadCollection::BundleLoader& BundleDownloadCollection::Loader() {
  // Built on first use, so the hooks can be installed even during static initialization of another
  // source file.
  static BundleLoader loader;
  return loader;
}

bool BundleDownloadCollection::BundleExists(const std::string& bundleId) {
  const auto& exists = Loader().bundleExists;
  // Without the hook every bundle counts as missing, so the IfExists variants answer none without
  // logging an error.
  return exists && exists(bundleId);
}

QRoutinePtr BundleDownloadCollection::AddLoad(const std::string& bundleId, ObjectResult result,
                                              AssetQualityLevel quality, BundlePriority priority) {
  const auto& load = Loader().loadBundledAsset;
  if (!load) {
    Dbg::LogError("Unable to load bundle " + bundleId + ": no bundle manager");
    return nullptr;
  }
  QRoutinePtr routine = load(target_.get(), bundleId, std::move(result), quality, priority);
  // A hook may answer none; that is passed on to the caller and not added.
  if (routine) Add(routine);
  return routine;
}

QRoutinePtr BundleDownloadCollection::AddInstantiate(const std::string& bundleId, Engine::Transform* parent,
                                                     bool active, ObjectResult result, AssetQualityLevel quality,
                                                     BundlePriority priority) {
  const auto& instantiate = Loader().instantiateBundledAsset;
  if (!instantiate) {
    Dbg::LogError("Unable to instantiate bundle " + bundleId + ": no bundle manager");
    return nullptr;
  }
  QRoutinePtr routine = instantiate(target_.get(), bundleId, parent, active, std::move(result), quality, priority);
  if (routine) Add(routine);
  return routine;
}
