// The clothes store of the Meadow, end to end: kvrt-client on the sample package and charts,
// offline on the fake server, on the simulated clock. The store object's entry button opens the
// shop window on its three clothing items with their priced tiles and the gem balance; a tap on
// the red scarf's entry opens the store item popup; "Buy" buys it ("ib", answered by the fake
// server), the record joins the inventory and is put on ("iu"); the shop refreshes its entries,
// the scarf's tile counts one owned and the gem balance shows the price taken off. The popup's
// and the shop's close buttons close them.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

TEST(ShopRun, TheClothesStoreOpensItsShopAndTheScarfIsBoughtFromIt) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      "18.0 press Store_Clothes/UI_Btn_EnterStore\n"
      "21.0 press RedScarf\n"
      "24.0 press btn_Buy\n"
      "28.0 press UI_Popup_StoreItem/btn_Close\n"
      "30.0 press UI_Window_Shop/btn_Close\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 34, log), 0);

  // The road, in order: 10000 gems at log-in, the scarf costs 20.
  EXPECT_TRUE(TestSupport::LogFollowsRoad(log, {"#Store# Opening store 5010 with 3 items",
                                                "#Store# Shop shows gems 10,000",
                                                "#Store# Bought Scarf_Red",
                                                "#Store# Putting on ",
                                                "#Store# Shop shows gems 9,980",
                                                "#Store# Shop entry Scarf_Red owned 1",
                                                "#Store# Popup closed on Scarf_Red"}));
  EXPECT_EQ(log.Count("#Store# Bought "), 1u);
  // The other two entries were refreshed as well and keep the one each the player was given.
  EXPECT_EQ(log.Count("#Store# Shop entry Boots_Snow owned 1"), 1u);
  EXPECT_EQ(log.Count("#Store# Shop entry Mask_Fox owned 1"), 1u);
  for (const char* fault : {"No StoreManager found", "PurchasableDef is NULL", "Failed clothing item purchase",
                            "no active button named", "No skin setup"})
    EXPECT_EQ(log.Count(fault), 0u) << fault;
}

}  // namespace
