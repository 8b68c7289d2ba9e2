/*
 * Binds an element kind T to two captureless finder lambdas and forwards everything else to the
 * untyped AddDynamicTooltipOf, so this thin layer is all that is instantiated per T.
 */
#pragma once
// AddDynamicTooltip<T> for the interface element kind T: the component finders of T handed to
// SharedUtils::AddDynamicTooltipOf.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "util/SharedUtils.h"
#include "util/TargetMode.h"

template <class T>
Engine::Routine SharedUtils::AddDynamicTooltip(std::shared_ptr<ConditionalEventDef> def, Engine::Transform* transform,
                                               bool addDelegateToChildren, float delay, bool closeOnScrimPress,
                                               TargetMode mode) {
  ComponentFinder finder;
  finder.first = [](Engine::Transform* t, bool includeInactive) -> Engine::Component* {
    return t->gameObject()->GetComponentInChildren<T>(includeInactive);
  };
  // Includes inactive children unconditionally, while first leaves that choice to its caller. The
  // copy loop is needed because a vector of T* does not convert to a vector of Component*.
  finder.all = [](Engine::Transform* t) {
    std::vector<Engine::Component*> out;
    for (T* c : t->gameObject()->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
  };
  return AddDynamicTooltipOf(std::move(def), transform, std::move(finder), addDelegateToChildren, delay,
                             closeOnScrimPress, mode);
}
