/*
 * Turns a def's flag into an object's active state; with inverse set, a flag of true switches the
 * target off.
 */
#include "data/charts/ChartEnabling.h"

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "util/SharedUtils.h"

void ChartEnabling::Apply(Engine::GameObject* owner, Engine::GameObject* reference, bool defFound, bool value,
                          bool inverse) {
  if (!defFound) Dbg::LogError("Failed to find disabler def " + owner->name(), owner);
  SharedUtils::SetActiveUI(reference ? reference : owner, value != inverse);
}
