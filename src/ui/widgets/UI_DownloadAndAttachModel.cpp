/*
 * Enabling starts a routine that clears old models, picks the bundle to show and loads it under
 * this object, with the loading group on meanwhile. Finished models are gathered in one list,
 * which is what disable and destroy use to remove them. The routine rechecks its owner around the
 * wait, as the object can be disabled or destroyed before a load ends.
 */
#include "ui/widgets/UI_DownloadAndAttachModel.h"

#include "core/routines/GCR.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "util/SharedUtils.h"

void UI_DownloadAndAttachModel::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(LoadModels());
}

void UI_DownloadAndAttachModel::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  ClearModels();
}

void UI_DownloadAndAttachModel::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  ClearModels();
}

// Hands over to a static routine that holds a checked reference, so the routine can notice that
// its owner has gone instead of using a dead pointer.
Engine::Routine UI_DownloadAndAttachModel::LoadModels() { return LoadModelsOf(Engine::Ref<UI_DownloadAndAttachModel>(this)); }

// Gives at most one id: the seasonal one if its calendar def is available and its bundle id is
// filled in, otherwise the default, or nothing if that is empty too.
std::vector<std::string> UI_DownloadAndAttachModel::BundleIDs() const {
  std::vector<std::string> ids;
  if (calendarModelInfo && !calendarModelInfo->calendarIDChartRef.empty()) {
    const auto calendar = CalendarChartData::GetDefWithDefID(calendarModelInfo->calendarIDChartRef, true);
    if (calendar && calendar->IsAvailable() && !calendarModelInfo->bundleIDChartRef.empty())
      ids.push_back(calendarModelInfo->bundleIDChartRef);
  }
  if (ids.empty() && !defaultBundleIDChartRef.empty()) ids.push_back(defaultBundleIDChartRef);
  return ids;
}

Engine::Routine UI_DownloadAndAttachModel::LoadModelsOf(Engine::Ref<UI_DownloadAndAttachModel> self) {
  if (!self) co_return;
  self->ClearModels();
  self->Loading(true);
  for (const std::string& id : self->BundleIDs()) {
    // Leaving the loop rather than the routine still reaches the call that turns the loading group
    // off.
    if (!self->gameObject()->activeInHierarchy()) break;
    const auto def = BundleIDChartData::GetDefWithDefID(id, true);
    if (!def) continue;
    // Started by handle and waited for: the load belongs to this behaviour and ends with it.
    Engine::Coroutine load = self->StartCoroutine(SharedUtils::GetModel(
        def->path + "/Model", def->path + "/Attachment", Engine::Ref<Engine::Transform>(self->transform()),
        [self](Engine::GameObject* model) {
          if (self) self->_loadedModels.emplace_back(model);
        },
        Engine::Ref<Engine::GameObject>()));
    co_yield load;
    // Must follow the wait directly, since the next pass and the final step both use the owner.
    if (!self) co_return;
  }
  self->Loading(false);
}

void UI_DownloadAndAttachModel::ClearModels() {
  for (const auto& model : _loadedModels)
    if (model) Engine::Object::Destroy(model.get());
  // Emptied so that a destroy following a disable finds nothing left to remove.
  _loadedModels.clear();
}

void UI_DownloadAndAttachModel::Loading(bool value) {
  if (groupLoading) SharedUtils::SetActiveUI(groupLoading.get(), value);
}
