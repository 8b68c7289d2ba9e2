#pragma once
// The prize boxes, least form: the rows of the table "IAPBoxChart" with the columns the prize-box
// showcase and portal read ("Items", "CalendarRef", "Highlight", "FactRef", "UserVarRef",
// "PromoUserVarRef"; a missing text reads "Missing"), the calendar and highlight they name, and
// the lists of boxes on offer now and upcoming. No purchase, price, store or sapphire rules of a
// box; the promotion-seen check reads the player's user variables and lives with its caller.
#include <memory>
#include <string>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class CalendarDef;
class HighlightDef;

class IAPBoxDef : public BaseDef {
  KVRT_TYPE(IAPBoxDef, BaseDef, "IAPBoxDef")

 public:
  std::vector<std::string> prizeDefRefArray;
  std::string calendarRef = "Missing";
  std::string highlightRef = "Missing";
  std::string factRef = "Missing";
  std::string userVarRef = "Missing";
  std::string promoUserVarRef = "Missing";

  void LoadEntry() override;
  // The "CalendarRef" and "Highlight" defs: none for "-1", empty or an id their chart lacks.
  std::shared_ptr<CalendarDef> calendarDef() const;
  std::shared_ptr<HighlightDef> highlightDef() const;
};

class IAPBoxChartData : public ChartDataObject<IAPBoxDef, IAPBoxChartData> {
  KVRT_TYPE(IAPBoxChartData, ChartDataObject<>, "IAPBoxChartData")

 public:
  // The boxes with a calendar that is open now, fewest "Items" entries first.
  static std::vector<std::shared_ptr<IAPBoxDef>> AvailableSuperBox();
  // The boxes with a calendar that is not open and starts at least one tick from now, soonest
  // first.
  static std::vector<std::shared_ptr<IAPBoxDef>> UpcomingSuperBox();
};
