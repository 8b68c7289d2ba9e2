// A rewarded ad asked for when none is available: the OK popup "56321" on a live window manager.
#include "WindowTestHost.h"

#include <string>
#include <utility>
#include <vector>

#include "util/SharedUtils.h"

namespace {

using namespace uitest;

class SharedUtilsAdPopupTest : public WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
  }
  // The environment is static and outlives the fixture, so it is put back to its defaults for
  // whichever test runs next.
  void TearDown() override { SharedUtils::AccountEnv() = {}; }
};

TEST_F(SharedUtilsAdPopupTest, NoAdQueuesTheOkPopupAndCallsBackOnce) {
  std::vector<std::pair<bool, AdPlacementType>> calls;
  SharedUtils::WatchAd(AdPlacementType::LoadingScreen, [&](bool ok, AdPlacementType p) { calls.emplace_back(ok, p); },
                       nullptr);
  t.Frames(2);
  auto* shown = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup());
  ASSERT_NE(shown, nullptr);
  // A find result of 0 means the name starts with the id, so a suffix on the instance's name is
  // accepted.
  EXPECT_EQ(shown->name().find("UI_Popup_OK"), 0u);
  EXPECT_EQ(t.log().Count("Localization defID: 56321"), 1u) << t.log().Dump();
  // One entry only: the failure is reported a single time, with the placement that was asked for
  // handed back.
  EXPECT_EQ(calls, (std::vector<std::pair<bool, AdPlacementType>>{{false, AdPlacementType::LoadingScreen}}));
}

}  // namespace
