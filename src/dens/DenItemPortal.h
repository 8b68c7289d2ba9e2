#pragma once
// The portal of a placed den accessory, least form: the den item, or without one the
// interactable, it was set up with and the portal parts of the data object, kept as given; no
// touch target, effects, name label, trigger or buddy choice.
#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "world/DenAccessoryDataObject.h"

class DenItem;
class Interactable;

class DenItemPortal : public SceneBehaviour {
  KVRT_TYPE(DenItemPortal, SceneBehaviour, "DenItemPortal")

 public:
  DenItemPortal() = default;
  DenItemPortal(const DenItemPortal& other) = default;

  void Setup(DenItem* item, const DenPortalInfo& info);
  void Setup(Interactable* owner, const DenPortalInfo& info);

  Engine::Ref<DenItem> denItem;
  Engine::Ref<Interactable> interactable;
  DenPortalInfo portalInfo;
};
