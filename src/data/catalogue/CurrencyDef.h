#pragma once
// The pile model of one amount of a currency: icon, window placement, an optional attachment
// model.
#include <cstdint>
#include <functional>
#include <string>

#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableDef.h"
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

  // Loads bundleID + "/Attachment/" as a new instance (queue UI, quality Low) through the
  // bundle manager on the global runner and puts it under the parent (when given) at the
  // parent's origin. Ends at once without an attachment or without a bundle manager.
  Engine::Routine SpawnAttachment(Engine::GameObject* inParent);
};

// An item that turns one currency into another: paid with the purchasable price and currency,
// it gives resultValue of resultCurrencyType.
class CurrencyExchangeDef : public PurchasableDef {
  KVRT_TYPE(CurrencyExchangeDef, PurchasableDef, "CurrencyExchangeDef")

 public:
  int32_t resultValue = -1;
  ::CurrencyType resultCurrencyType = static_cast<::CurrencyType>(-1);

  void LoadEntry() override;
};
