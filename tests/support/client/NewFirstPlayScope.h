#pragma once
// Turns the new first-play experience on for a scope: the global bool "79397" reads true and the
// calendar "79398" is available. Other settings and calendars keep their chart look-ups; the
// look-ups go back to the charts when the scope ends.
#include <string_view>

#include "model/ItemDefs.h"

namespace TestSupport {

class NewFirstPlayScope {
 public:
  NewFirstPlayScope() {
    auto& hooks = ItemDefs::Hooks();
    hooks.globalBool = [chart = hooks.globalBool](std::string_view id, bool fallback) {
      return id == "79397" || chart(id, fallback);
    };
    hooks.calendarAvailable = [chart = hooks.calendarAvailable](std::string_view id) {
      return id == "79398" || chart(id);
    };
  }
  ~NewFirstPlayScope() { ItemDefs::ResetHooks(); }
  NewFirstPlayScope(const NewFirstPlayScope&) = delete;
  NewFirstPlayScope& operator=(const NewFirstPlayScope&) = delete;
};

}  // namespace TestSupport
