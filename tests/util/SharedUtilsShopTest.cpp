// The player-shop fee in single precision, trade-list membership, pack merchandise (crest and
// alpha from the item's metadata or the local pack) and the other special-accessory set-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/AvatarAccessoryCustom.h"
#include "actors/MasterBlockClothingItem.h"
#include "actors/PackAccessoryItem.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "model/ClothingInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfoMe.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "support/TestRuntime.h"
#include "engine/WidgetKit.h"
#include "ui/social/UI_Btn_PackUXHelper.h"
#include "util/SharedUtils.h"

namespace {

using Me = UserInfo::Me;
using Engine::GameObject;

// The own pack's crest uses digits and the item's crest in the tests uses letters, so a single
// field tells which of the two was shown.
const PackCrestInfo kOwnCrest{"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Builds logic such as {"packItem":true} from the key. An empty key loads no logic at all, which
// gives plain clothing that the set-up functions have to leave alone.
std::shared_ptr<AvatarAccessoryDef> MerchDef(const char* logicKey) {
  auto def = std::make_shared<AvatarAccessoryDef>();
  def->defID = "4100";
  if (*logicKey) def->LoadLogic(std::string(R"({")") + logicKey + R"(":true})");
  return def;
}

class SharedUtilsShopTest : public ::testing::Test {
 protected:
  // The local user and the pack are static, so both are cleared before a new user is set. No pack
  // is joined here: tests that need one call JoinPack, and several check the state before it
  // first.
  void SetUp() override {
    Me::Clear();
    PackManager::Clear();
    user_ = std::make_shared<UserInfo>("me");
    Me::SetUser(user_);
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
  }
  void TearDown() override {
    PackManager::Clear();
    Me::Clear();
  }
  // The two settings are created on the first call, so before it a test sees a chart without a
  // fee. Later calls change the same defs in place, and the chart sees the new values because it
  // shares them.
  void SetFee(bool on, float fraction) {
    if (!feeOn_) {
      feeOn_ = std::make_shared<GlobalDef>();
      feeOn_->defID = "69957";
      fee_ = std::make_shared<GlobalDef>();
      fee_->defID = "69958";
      globals_->CacheDef(feeOn_);
      globals_->CacheDef(fee_);
    }
    feeOn_->boolValue = on;
    fee_->floatValue = fraction;
  }
  // The pack's alpha of 3 differs from the 5 that a test puts on an item, so the two sources
  // cannot be confused.
  void JoinPack() {
    auto pack = std::make_shared<PackInfo>();
    pack->packId = 77;
    pack->alpha = 3;
    pack->crest = kOwnCrest;
    PackManager::AssignPack(pack);
  }
  // A model whose child holds the pack accessory part.
  static GameObject* MerchModel(PackAccessoryItem** part) {
    // The part sits on a child, so the set-up code has to search below the model. The caller gets
    // the part through the pointer argument and the model as the result.
    GameObject* model = GameObject::Create("model");
    GameObject* child = GameObject::Create("crest");
    child->transform()->SetParent(model->transform());
    *part = child->AddComponent<PackAccessoryItem>();
    return model;
  }

  TestRuntime t_;
  std::shared_ptr<UserInfo> user_;
  GlobalChartData* globals_ = nullptr;
  // Both stay null until SetFee first runs, and that null is how SetFee knows it has to create
  // them.
  std::shared_ptr<GlobalDef> feeOn_, fee_;
};

TEST_F(SharedUtilsShopTest, FeeIsRoundedUpInSinglePrecisionAndSparesMembers) {
  EXPECT_EQ(SharedUtils::MyShopFee(10), 0) << "no fee setting";
  SetFee(false, 0.1f);
  EXPECT_EQ(SharedUtils::MyShopFee(10), 0) << "fee switched off";
  SetFee(true, 0.1f);
  // Single precision matters when rounding up. The float 0.1 is slightly more than a tenth, so in
  // double precision 10 times it is just above 1 and would round up to 2. In single precision the
  // product is exactly 1, and the fee is 1. For 11 the product is about 1.1, which gives 2.
  const std::pair<int32_t, int32_t> cases[] = {{10, 1}, {11, 2}, {15, 2}, {0, 0}, {100, 10}, {1, 1}};
  for (const auto& [price, fee] : cases) {
    SCOPED_TRACE(price);
    EXPECT_EQ(SharedUtils::MyShopFee(price), fee);
  }
  // The setting is still on with a tenth as the fraction, so the zero comes from the membership:
  // the percentage is 0 and the fee of any price follows from it.
  user_->accountType = AccountType::PremiumMember;
  EXPECT_EQ(SharedUtils::MyShopFeePercentage(), 0.0f);
  EXPECT_EQ(SharedUtils::MyShopFee(15), 0);
}

TEST_F(SharedUtilsShopTest, TradeListMatchesKindAndInventoryIdAndSkipsEmptyEntries) {
  auto entry = [](TradeItemType type, int32_t invId) {
    auto info = std::make_shared<PurchasedItemInfo>();
    info->invId = invId;
    return TradeItem(type, info);
  };
  // The entry without a record stands between the two real ones on purpose. A search that ends at
  // the first entry never meets it, and one that goes further has to log it and carry on.
  user_->tradeItems = {entry(TradeItemType::DenAccessory, 5), TradeItem(TradeItemType::Pet, nullptr),
                       entry(TradeItemType::Pet, 9)};
  EXPECT_TRUE(SharedUtils::ItemInTradeList(InventoryType::DenAccessory, 5));
  EXPECT_TRUE(SharedUtils::ItemInTradeList(InventoryType::Pet, 9));
  EXPECT_FALSE(SharedUtils::ItemInTradeList(InventoryType::Pet, 5)) << "same id, other kind";
  EXPECT_FALSE(SharedUtils::ItemInTradeList(InventoryType::AvatarAccessory, 9));
  // The look-up of den item 5 ends at the first entry. The other three pass the empty one, each
  // logging a line, and that includes the look-up for a different kind.
  EXPECT_EQ(t_.log().Count("Item in Trade Item list is null"), 3u) << "the first look-up ends before it";
  // This entry is newly built and shares no record with the list, so the match is by kind and id
  // and not by pointer.
  EXPECT_TRUE(SharedUtils::ItemInTradeList(entry(TradeItemType::Pet, 9)));
  // Without a local user there is no list to search, and the answer is false.
  Me::SetUser(nullptr);
  EXPECT_FALSE(SharedUtils::ItemInTradeList(InventoryType::Pet, 9));
}

TEST_F(SharedUtilsShopTest, PackItemShowsTheItemsCrestInAnyPackAndElseTheOwnPacks) {
  PackAccessoryItem* part = nullptr;
  GameObject* model = MerchModel(&part);
  auto def = MerchDef("packItem");
  ClothingInfo plain(def, "", "", "", "");
  ClothingInfo crested(def, "", "", "", "");
  // A crest in metadata is nine fields separated by commas, in the order of PackCrestInfo's
  // members.
  crested.SetMetaData("packCrest", "a,b,c,d,e,f,g,h,i");

  // This call has to come before JoinPack. Afterwards an item without metadata takes the own
  // pack's crest, and the case with nothing to show can no longer be reached.
  SharedUtils::HandlePackMerchItem(&plain, model, def.get());
  EXPECT_FALSE(part->shownCrest.has_value()) << "no metadata and no pack";
  SharedUtils::HandlePackMerchItem(&crested, model, def.get());
  EXPECT_EQ(part->shownCrest, (PackCrestInfo{"a", "b", "c", "d", "e", "f", "g", "h", "i"})) << "without a pack";
  JoinPack();
  SharedUtils::HandlePackMerchItem(&crested, model, def.get());
  EXPECT_EQ(part->shownCrest->iconDefId, "a") << "the item's crest, not the own pack's";
  // The part still shows the item's crest from the call before, so the set-up has to overwrite it
  // with the own pack's.
  SharedUtils::HandlePackMerchItem(&plain, model, def.get());
  EXPECT_EQ(part->shownCrest, kOwnCrest);
  SharedUtils::HandlePackMerchItem(nullptr, model, def.get());
  EXPECT_EQ(part->shownCrest, kOwnCrest) << "no record: the own pack's";
}

TEST_F(SharedUtilsShopTest, ShortOrGarbledMetadataIsRefusedAndTheModelStaysAsLoaded) {
  PackAccessoryItem* part = nullptr;
  GameObject* model = MerchModel(&part);
  // With a pack joined there is a crest and an alpha to fall back on. The rows then show that bad
  // metadata does not lead to that fallback: the part gets nothing.
  JoinPack();
  auto crestDef = MerchDef("packItem");
  auto alphaDef = MerchDef("alphaItem");
  struct Case {
    const char* name;
    const PurchasableDef* def;
    const char* key;
    const char* value;
    const char* logged;
  };
  const Case cases[] = {
      {"crest of eight fields", crestDef.get(), "packCrest", "a,b,c,d,e,f,g,h", "PackCrestInfoString is not valid"},
      {"crest without a comma", crestDef.get(), "packCrest", "abc", "PackCrestInfoString is not valid"},
      {"empty crest", crestDef.get(), "packCrest", "", "PackCrestInfoString is not valid"},
      {"alpha that is no number", alphaDef.get(), "alpha", "3x", "Pack alpha metadata is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Log and part are cleared for each row, so a value or a line left by an earlier one cannot
    // hide what this row does.
    t_.log().Clear();
    part->shownCrest.reset();
    part->shownAlpha.reset();
    InventoryItemInfo record;
    record.SetMetaData(c.key, c.value);
    SharedUtils::HandlePackMerchItem(&record, model, c.def);
    EXPECT_FALSE(part->shownCrest.has_value());
    EXPECT_FALSE(part->shownAlpha.has_value());
    EXPECT_EQ(t_.log().Count(c.logged), 1u);
  }
  // Fields after the ninth are not read.
  const auto long_ = SharedUtils::ParsePackCrestMetaData("1,2,3,4,5,6,7,8,9,10");
  // The next line dereferences the result, so the test has to stop here if the parser refused the
  // text.
  ASSERT_TRUE(long_.has_value());
  EXPECT_EQ(long_->shapePatternColor2DefId, "9");
  EXPECT_EQ(SharedUtils::ParsePackCrestMetaData(",,,,,,,,")->iconDefId, "") << "nine empty fields are nine fields";
}

TEST_F(SharedUtilsShopTest, AlphaItemShowsTheItemsAlphaOrThePacksAllegiance) {
  PackAccessoryItem* part = nullptr;
  GameObject* model = MerchModel(&part);
  auto def = MerchDef("alphaItem");
  InventoryItemInfo plain, marked;
  // The alpha is stored as a number here, while the garbled case stores text.
  marked.SetMetaData("alpha", int32_t{5});
  SharedUtils::HandlePackMerchItem(&plain, model, def.get());
  EXPECT_FALSE(part->shownAlpha.has_value()) << "no pack";
  JoinPack();
  SharedUtils::HandlePackMerchItem(&plain, model, def.get());
  EXPECT_EQ(part->shownAlpha, 3);
  SharedUtils::HandlePackMerchItem(&marked, model, def.get());
  EXPECT_EQ(part->shownAlpha, 5);
  EXPECT_FALSE(part->shownCrest.has_value());

  // Neither logic key, a den-room def or no part: nothing.
  part->shownAlpha.reset();
  // The three calls that follow must each leave the part untouched, and a single check after them
  // covers them together. The temporary def lives until the end of this statement, which is long
  // enough because the call has returned by then.
  SharedUtils::HandlePackMerchItem(&marked, model, MerchDef("").get());
  auto room = std::make_shared<DenDef>();
  // The den room carries the alpha key, so it is refused for its kind and not for lack of the key.
  room->LoadLogic(R"({"alphaItem":true})");
  SharedUtils::HandlePackMerchItem(&marked, model, room.get());
  SharedUtils::HandlePackMerchItem(&marked, GameObject::Create("bare"), def.get());
  EXPECT_FALSE(part->shownAlpha.has_value());
}

TEST_F(SharedUtilsShopTest, CustomAndBlockModelClothingAreSetUpOnlyForTheirDefs) {
  GameObject* model = GameObject::Create("model");
  GameObject* child = GameObject::Create("part");
  child->transform()->SetParent(model->transform());
  // The child is switched off, so both set-ups have to find their components on inactive objects
  // as well.
  child->SetActive(false);
  auto* custom = child->AddComponent<AvatarAccessoryCustom>();
  auto* block = child->AddComponent<MasterBlockClothingItem>();
  InventoryItemInfo record;
  record.SetMetaData("mbId", "m-1");
  auto blockDef = MerchDef("masterBlock");
  auto plainDef = MerchDef("");
  auto denDef = std::make_shared<DenAccessoryDef>();
  // A den item with the masterBlock key meets one of the two conditions for block models, and
  // plain clothing meets neither the key nor the set-up. Clothing with the key meets both.
  denDef->LoadLogic(R"({"masterBlock":true})");

  SharedUtils::HandleCustomAccessoryItem(&record, model, denDef.get());
  SharedUtils::HandleCustomAccessoryItem(&record, model, std::make_shared<DenDef>().get());
  // Two calls and one set-up: the den item was accepted and the den room was not. The test stops
  // here on a mismatch because the next line reads the first element.
  ASSERT_EQ(custom->setups.size(), 1u) << "den items and clothing only";
  // The component receives the address of the very record that was passed in, so the record has to
  // outlive its use there.
  EXPECT_EQ(custom->setups[0].first, &record);

  SharedUtils::HandleMasterblockAccessoryItem(&record, model, plainDef.get());
  SharedUtils::HandleMasterblockAccessoryItem(&record, model, denDef.get());
  EXPECT_EQ(block->masterblockUUID(), "") << "clothing with the logic key only";
  SharedUtils::HandleMasterblockAccessoryItem(&record, model, blockDef.get());
  EXPECT_EQ(block->masterblockUUID(), "m-1") << "set up with the record";
}

TEST_F(SharedUtilsShopTest, PackLinkButtonsUnderTheParentGetThePackInactiveOnesToo) {
  GameObject* parent = GameObject::Create("list");
  std::vector<UI_Btn_PackUXHelper*> buttons;
  for (int i = 0; i < 2; ++i) {
    GameObject* b = GameObject::Create("link");
    b->transform()->SetParent(parent->transform());
    buttons.push_back(b->AddComponent<UI_Btn_PackUXHelper>());
    buttons.back()->type = UI_Btn_PackUXHelper::Type::Crest;
    buttons.back()->_button = b->AddComponent<Engine::UIButton>();
    // The buttons start disabled, so being enabled afterwards is the work of the call and not
    // their default.
    buttons.back()->_button->isEnabled = false;
  }
  // Switched off only after it is fully set up. The search below the parent has to reach this one
  // too.
  buttons[1]->gameObject()->SetActive(false);
  SharedUtils::SetPackUXHelperPackID(parent->transform(), 42);
  for (auto* b : buttons) {
    EXPECT_EQ(b->packID(), 42);
    EXPECT_TRUE(b->_button->isEnabled);
  }
}

}  // namespace
