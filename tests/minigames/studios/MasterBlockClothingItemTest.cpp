// Block clothing against a loopback block-model service: the metadata it reads, the model built in
// a window and in the world (scale, layer, place, framing), a failed fetch showing the temporary
// model again, and an answer reaching a destroyed item.
#include "actors/MasterBlockClothingItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/charts/GlobalChartData.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WebRequest.h"
#include "model/InventoryItemInfo.h"
#include "minigames/studios/MasterBlockBuilder.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/client/NetHarness.h"

namespace {

using Reply = FaultHttpServer::Reply;
using Engine::GameObject;
using Engine::Vector3;

// A version 1 model of two blocks, turned (20, 210).
const std::string kAnswer =
    R"({"creatorUserId":5,"moderated":true,"data":"Hut%20%210%1%1%0,0,0,0,FF0000;0,1,0,0,00FF00","uuid":"m-1"})";

// Gives each test a local HTTP server as the model service and the settings that the builder and
// the item read: the model edge (61476), the export version (62008) and a distance (65741) whose
// half lowers a worn model.
class MasterBlockClothingItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.masterblockServiceURL = server_.Url("/mb/");
    net_.network().SetConfig(environment_);
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    SetGlobalInt("61476", 4);
    SetGlobalInt("62008", 1);
    SetGlobalInt("65741", 11);
    // This has to follow the settings, because the builder keeps the edge length it read earlier
    // until Cleanup. TearDown cleans up again since that state is static and would otherwise carry
    // over into the next test.
    MasterBlockBuilder::Cleanup();
  }
  void TearDown() override { MasterBlockBuilder::Cleanup(); }
  void SetGlobalInt(const std::string& id, int32_t value) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    globals_->CacheDef(def);
  }
  // `temporary` is a plain pointer, good for checks while the temporary model exists. Once a model
  // has been built the temporary one is destroyed, and then only the item's own reference may be
  // asked about it.
  struct Worn {
    MasterBlockClothingItem* item;
    GameObject* temporary;
  };
  // An item on layer 8 under a parent on layer 5 (a canvas for a window), with its temporary
  // model hidden at local (1, 3, -2).
  static Worn Wear(bool inWindow) {
    // Parent and part sit on different layers, so the layer of the built model tells where it came
    // from: the part in the world (8), the parent in a window (5). The Canvas above the item is
    // what makes it count as shown in a window.
    GameObject* parent = GameObject::Create(inWindow ? "window" : "avatar");
    parent->SetLayer(5);
    if (inWindow) parent->AddComponent<Engine::Canvas>();
    GameObject* part = GameObject::Create("part");
    part->SetLayer(8);
    part->transform()->SetParent(parent->transform());
    GameObject* temporary = GameObject::Create("temporary");
    temporary->transform()->SetParent(part->transform());
    temporary->transform()->SetLocalPosition(Vector3{1, 3, -2});
    // Hidden beforehand, so that finding it active later shows that the item switched it on.
    temporary->SetActive(false);
    auto* item = part->AddComponent<MasterBlockClothingItem>();
    item->temporaryMesh = temporary;
    return {item, temporary};
  }
  static std::unique_ptr<InventoryItemInfo> Record(const char* id, const char* hide = nullptr) {
    auto record = std::make_unique<InventoryItemInfo>();
    // A null argument leaves the key out of the record altogether, which lets a test tell an
    // absent key from one with a value.
    if (id) record->SetMetaData("mbId", id);
    if (hide) record->SetMetaData("mbHideBodyPart", hide);
    return record;
  }
  // Frames until the request count is `n` and no request is left in flight, and two more for the
  // end-of-frame build.
  void Settle(size_t n) {
    // The count has to be awaited first: before a request goes out ActiveCount is 0 as well, and
    // the second wait would end at once. `n` is the server's total, not the number since the last
    // call. A failed ASSERT leaves Settle only; the calling test carries on.
    ASSERT_TRUE(RunFramesUntil(net_.t(), [&] { return server_.RequestCount() >= n; }));
    EXPECT_TRUE(RunFramesUntil(net_.t(), [&] { return Engine::WebRequest::ActiveCount() == 0; }));
    net_.t().Frames(3);
  }

  // Members are built from top to bottom and destroyed in reverse, so the harness exists before
  // the server starts and until after it has gone.
  TestSupport::NetHarness net_;
  FaultHttpServer server_;
  KVRTServerEnvironment environment_;
  GlobalChartData* globals_ = nullptr;
};

// The hide flag is false when absent or "0", and true for the other texts tried, even "yes".
// Without a model id, Setup sends no request, and the flag stays false although the record says
// "1".
TEST_F(MasterBlockClothingItemTest, MetadataGivesTheModelIdAndTheHideFlag) {
  struct Case {
    const char* name;
    const char* id;
    const char* hide;
    bool fetched;
    bool hideBodyPart;
  };
  const Case cases[] = {
      {"no model id", nullptr, "1", false, false},
      {"hide flag absent", "m-1", nullptr, true, false},
      {"hide flag \"0\"", "m-1", "0", true, false},
      {"hide flag \"1\"", "m-1", "1", true, true},
      {"hide flag other text", "m-1", "yes", true, true},
  };
  server_.SetDefault(Reply::Ok(kAnswer));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Worn worn = Wear(false);
    const auto record = Record(c.id, c.hide);
    // The server keeps counting across the cases, so each one is measured against the total before
    // its own Setup.
    const size_t before = server_.RequestCount();
    worn.item->Setup(record.get());
    if (c.fetched) Settle(before + 1);
    else net_.t().Frames(3);
    EXPECT_EQ(server_.RequestCount(), before + (c.fetched ? 1 : 0));
    EXPECT_EQ(worn.item->hideBodyPart(), c.hideBodyPart);
    EXPECT_EQ(worn.item->masterblockUUID(), c.id ? c.id : "");
    EXPECT_EQ(worn.item->isModerated(), c.fetched);
    if (!c.fetched) {
      EXPECT_EQ(worn.item->generated(), nullptr);
      EXPECT_FALSE(worn.temporary->activeSelf()) << "nothing fetched: the temporary model is left as it was";
    }
  }
  EXPECT_EQ(server_.Requests().back().path, "/mb/get/m-1");
}

TEST_F(MasterBlockClothingItemTest, AModelInAWindowIsAHundredTimesTheWornOne) {
  server_.SetDefault(Reply::Ok(kAnswer));
  Worn world = Wear(false);
  Worn window = Wear(true);
  const auto record = Record("m-1");
  world.item->Setup(record.get());
  window.item->Setup(record.get());
  // Both items ask for the same model id, yet each sends its own request, hence two.
  Settle(2);
  ASSERT_NE(world.item->generated(), nullptr);
  ASSERT_NE(window.item->generated(), nullptr);
  EXPECT_FALSE(world.item->isUI);
  EXPECT_TRUE(window.item->isUI);

  const Vector3 worn = world.item->builtWorldBounds().size();
  const Vector3 shown = window.item->builtWorldBounds().size();
  // Without this check an empty model would pass the ratios below, since 0 equals 100 times 0.
  // Their tolerance is relative, a thousandth of the size shown.
  EXPECT_GT(worn.x, 0.0f);
  EXPECT_NEAR(shown.x, 100.0f * worn.x, 1e-3f * shown.x);
  EXPECT_NEAR(shown.y, 100.0f * worn.y, 1e-3f * shown.y);
  EXPECT_NEAR(shown.z, 100.0f * worn.z, 1e-3f * shown.z);

  // In the world: scale 0.1, the item's layer, 5 (11 halved) below the temporary model.
  Engine::Transform* w = world.item->generated()->transform();
  EXPECT_EQ(w->parent(), world.item->transform());
  EXPECT_FLOAT_EQ(w->localScale().x, 0.1f);
  EXPECT_EQ(world.item->generated()->layer(), 8);
  EXPECT_FLOAT_EQ(w->localPosition().x, 1.0f);
  // The drop is a whole-number half, 11 / 2 = 5, so y goes from 3 to 3 - 5 = -2. x and z are taken
  // over unchanged from the temporary model's local position (1, 3, -2).
  EXPECT_FLOAT_EQ(w->localPosition().y, -2.0f);
  EXPECT_FLOAT_EQ(w->localPosition().z, -2.0f);

  // In a window: the parent's layer, framed under "Offset" turned by the model's rotation.
  EXPECT_EQ(window.item->generated()->layer(), 5);
  // In a window the model does not hang directly under the item: "Offset" stands between them and
  // carries the turn, whose angles 20 and 210 come from the header of the answer's model text.
  Engine::Transform* offset = window.item->generated()->transform()->parent();
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->gameObject()->name(), "Offset");
  EXPECT_FLOAT_EQ(offset->localEulerAngles().x, 20.0f);
  EXPECT_FLOAT_EQ(offset->localEulerAngles().y, 210.0f);

  net_.t().Frames(1);
  // A reference to a destroyed object reads as null, which is what these two checks rely on.
  EXPECT_FALSE(static_cast<bool>(world.item->temporaryMesh.get())) << "the temporary models are destroyed";
  EXPECT_FALSE(static_cast<bool>(window.item->temporaryMesh.get()));
}

// After a 404 nothing is generated and both temporary models are switched on again. The one in the
// window is also moved from (1, 3, -2) to (0, -0.5, 0), while the one in the world keeps its
// place.
TEST_F(MasterBlockClothingItemTest, AFailedFetchShowsTheTemporaryModelAgain) {
  server_.SetDefault(Reply::Status(404, "{}"));
  Worn world = Wear(false);
  Worn window = Wear(true);
  const auto record = Record("m-1");
  world.item->Setup(record.get());
  window.item->Setup(record.get());
  Settle(2);
  EXPECT_EQ(world.item->generated(), nullptr);
  EXPECT_FALSE(world.item->isModerated());
  EXPECT_TRUE(world.temporary->activeSelf());
  EXPECT_FLOAT_EQ(world.temporary->transform()->localPosition().y, 3.0f) << "left in place in the world";
  EXPECT_TRUE(window.temporary->activeSelf());
  EXPECT_FLOAT_EQ(window.temporary->transform()->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(window.temporary->transform()->localPosition().y, -0.5f);
  EXPECT_FLOAT_EQ(window.temporary->transform()->localPosition().z, 0.0f);
}

TEST_F(MasterBlockClothingItemTest, AnAnswerForADestroyedItemIsIgnored) {
  server_.SetDefault(Reply::Ok(kAnswer));
  Worn worn = Wear(false);
  // The plain pointer dangles once the object is gone, so the final check goes through a Ref,
  // which then reads as null.
  Engine::Ref<MasterBlockClothingItem> item(worn.item);
  const auto record = Record("m-1");
  worn.item->Setup(record.get());
  Engine::Object::Destroy(worn.item->gameObject());
  // Setup has already started the request, so it still reaches the server and its answer arrives
  // after the item was destroyed. The wait also fails the test if that request never comes.
  Settle(1);
  EXPECT_FALSE(static_cast<bool>(item.get()));
  EXPECT_EQ(GameObject::Find("__generated Masterblock"), nullptr) << "nothing is built for it";
}

}  // namespace
