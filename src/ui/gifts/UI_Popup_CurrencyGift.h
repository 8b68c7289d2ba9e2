#pragma once
// The currency toast of a gift ("UI_Popup_CurrencyGift"), least form: the toasts it was set up
// with (currency type and amount), in order, each logged ("#Gifts# Currency toast: 25 gems"); a
// currency it cannot show (anything but gems, sapphires, tickets and paint seeds) is logged as
// not supported and not kept. No window opens and nothing slides in: the set-up happens at once,
// and the finding pet is not kept.
#include <cstdint>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/defs/PurchasableEnums.h"
#include "util/InvariantNumber.h"

class UI_Popup_CurrencyGift {
 public:
  static constexpr const char* _windowId = "UI_Popup_CurrencyGift";
  struct Toast {
    CurrencyType type;
    int32_t amount;
  };

  // False for a currency the toast does not show.
  static bool Setup(CurrencyType type, int32_t amount) {
    const char* name = CurrencyName(type);
    if (!name) {
      Dbg::LogError("UI_Popup_CurrencyGift: currency type " + Invariant::ToString(static_cast<int32_t>(type)) +
                    " is not supported");
      return false;
    }
    shown.push_back({type, amount});
    DBG_LOG("#Gifts# Currency toast: " + Invariant::ToString(amount) + " " + name);
    return true;
  }
  static void Reset() { shown.clear(); }

  inline static std::vector<Toast> shown;

 private:
  static const char* CurrencyName(CurrencyType type) {
    switch (type) {
      case CurrencyType::Gems: return "gems";
      case CurrencyType::Sapphires: return "sapphires";
      case CurrencyType::Tickets: return "tickets";
      case CurrencyType::PaintSeeds: return "paint seeds";
      default: return nullptr;
    }
  }
};
