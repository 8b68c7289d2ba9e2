#include "ui/stores/UI_Currency.h"

#include <string>

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"

Engine::MemberTable UI_Currency::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Currency>("UI_Currency")
      .Field("labelGems", &UI_Currency::labelGems)
      .Field("labelSapphires", &UI_Currency::labelSapphires)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Currency);

void UI_Currency::Refresh() {
  shownGems_ = UserInfo::Me::Gems;
  shownSapphires_ = UserInfo::Me::Sapphires;
  if (labelGems) labelGems->text = std::to_string(UserInfo::Me::Gems);
  if (labelSapphires) labelSapphires->text = std::to_string(UserInfo::Me::Sapphires);
}

void UI_Currency::Update() {
  if (shownGems_ != UserInfo::Me::Gems || shownSapphires_ != UserInfo::Me::Sapphires) Refresh();
}
