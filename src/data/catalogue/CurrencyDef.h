#pragma once
// The pile model of one amount of a currency: icon, window placement, an optional attachment
// model.
#include <cstdint>
#include <functional>
#include <string>

#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/Math.h"
#include "engine/Routine.h"


namespace Engine {
class GameObject;
}

class CurrencyDef : public BaseDef {
  KVRT_TYPE(CurrencyDef, BaseDef, "CurrencyDef")

 public:
  float uiScale = -1;
  Engine::Vector3 uiRotation;
  Engine::Vector3 uiPosition;
  bool hasAttachment = false;
  std::string bundleID = "Missing";
  std::string imageChartRef = "Missing";

  void LoadEntry() override;

  // Loads bundleID + "/Attachment/" as a new instance through the bundle loader on the global
  // runner and puts it under the parent (when given) at the parent's origin. Ends at once
  // without an attachment or without a bundle loader.
  Engine::Routine SpawnAttachment(Engine::GameObject* inParent);

  // The bundle road: starts the load of a path as a new instance (queue UI, quality Low) and
  // calls back once with the object or none. Unset means no bundle manager.
  using AttachmentLoader = std::function<Engine::Routine(const std::string& path,
                                                         std::function<void(Engine::GameObject*)> onLoaded)>;
  static AttachmentLoader& BundleLoader();
};
