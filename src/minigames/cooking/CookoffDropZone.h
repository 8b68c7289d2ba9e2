#pragma once
// A drop zone of the cooking stand, least form: only its list of valid dragged items and the
// requests it makes of its arrow. The arrow gets a request when the list grows from empty to one
// item and loses it when a dropped item empties the list again; several zones may share one arrow.
#include <algorithm>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "minigames/toymachines/CookoffProps.h"

class CookoffDropZone : public SceneBehaviour {
  KVRT_TYPE(CookoffDropZone, SceneBehaviour, "CookoffDropZone")

 public:
  CookoffDropZone() = default;
  CookoffDropZone(const CookoffDropZone& other) = default;

  Engine::Ref<CookoffValidityArrow> arrow;
  std::vector<std::string> validDraggedItems;

  // A dragged item this zone accepts.
  void AddValidDraggedItem(const std::string& item) {
    validDraggedItems.push_back(item);
    if (validDraggedItems.size() == 1)
      if (CookoffValidityArrow* a = arrow.get()) a->AddOnRequest();
  }
  // A dragged item dropped (here or elsewhere).
  void RemoveValidDraggedItem(const std::string& item) {
    auto at = std::find(validDraggedItems.begin(), validDraggedItems.end(), item);
    if (at == validDraggedItems.end()) return;
    validDraggedItems.erase(at);
    if (validDraggedItems.empty())
      if (CookoffValidityArrow* a = arrow.get()) a->RemoveOnRequest();
  }
};
