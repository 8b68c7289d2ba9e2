#pragma once
// The chart of the table "MemberBenefitChart": the benefits of the membership page, listed by
// list def "95513".
#include <memory>
#include <string_view>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/catalogue/OfferDefs.h"

class MemberBenefitChartData : public ChartDataObject<MemberBenefitDef, MemberBenefitChartData> {
  KVRT_TYPE(MemberBenefitChartData, ChartDataObject<>, "MemberBenefitChartData")

 public:
  static std::vector<std::shared_ptr<MemberBenefitDef>> GetMembershipBenefits();
  static std::vector<std::shared_ptr<MemberBenefitDef>> GetNewMembershipBenefits();
  // Looks the benefit up (a missing one is logged); nothing more.
  static void ShowMembershipBenefit(std::string_view inDefID);
};
