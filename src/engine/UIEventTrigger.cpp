#include "engine/UIEventTrigger.h"

namespace Engine {

bool UIEventTrigger::Click() {
  if (!isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace Engine
