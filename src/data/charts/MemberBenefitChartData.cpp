/*
 * Resolves the ids of one list def into membership benefits in list order, leaving out ids without
 * a def. The new benefits are a filter over that same result, so they keep its order.
 */
#include "data/charts/MemberBenefitChartData.h"

#include "data/charts/ListChartData.h"
#include "data/charts/defines/ListDefDefines.h"

std::vector<std::shared_ptr<MemberBenefitDef>> MemberBenefitChartData::GetMembershipBenefits() {
  std::vector<std::shared_ptr<MemberBenefitDef>> out;
  const auto ids = ListChartData::GetListWithDefID(ListDefDefines::MEMBERSHIPBENEFITS_AUG25);
  if (!ids) return out;
  for (const std::string& id : *ids)
    if (auto benefit = GetDefWithDefID(id, true)) out.push_back(std::move(benefit));
  return out;
}

std::vector<std::shared_ptr<MemberBenefitDef>> MemberBenefitChartData::GetNewMembershipBenefits() {
  std::vector<std::shared_ptr<MemberBenefitDef>> out;
  // The vector is a fresh copy, so moving pointers out of it leaves the chart untouched.
  for (auto& benefit : GetMembershipBenefits())
    if (benefit->isNew) out.push_back(std::move(benefit));
  return out;
}

void MemberBenefitChartData::ShowMembershipBenefit(std::string_view inDefID) { (void)GetDefWithDefID(inDefID, true); }
