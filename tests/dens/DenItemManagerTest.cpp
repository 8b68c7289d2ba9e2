// The den item manager's bookkeeping of placed items: the room limit and its popup, the reset of
// unsent changes, the ownership check after a trade, the selection and the rotate buttons.
#include "dens/DenItemManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/DenDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"
#include "support/client/OwnDenFixture.h"
#include "ui/framework/QueuedPopup.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;
using Ids = std::vector<int32_t>;

// The manager holds its placed items, pending changes and current surfaces in static members, so
// the tests reach it through static calls. The log, the player and the wire form of the pending
// changes come from the base fixture.
class DenItemManagerTest : public TestSupport::OwnDenFixture {
 protected:
  DenItemManagerTest() {
    // Twelve is ten objects plus one wallpaper plus one flooring, which lets the room test land
    // exactly on the limit.
    SetRoomLimit(12);
    auto* texts = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts->SetInstance();
    // The {0} is filled with the limit when the popup is made: with 12 the message reads "Room for
    // 12 items". The title has no placeholder and is shown as it stands.
    for (auto [id, text] : std::vector<std::pair<const char*, const char*>>{{"17385", "Room for {0} items"}, {"17386", "Den full"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts->CacheDef(def);
    }
    // The records share this one def, so a change to it, as in the scroll speed test, shows in
    // every record made from it.
    def_ = std::make_shared<DenAccessoryDef>();
    def_->defID = "1101";
    def_->defName = "Floor_Chair";
  }
  std::shared_ptr<DenAccessoryInfo> Record(int32_t invId, bool owned = true) {
    auto record = std::make_shared<DenAccessoryInfo>(def_, "1", "2", "3", "4");
    record->invId = invId;
    // A record left out of the player's accessories looks to the ownership check like an item that
    // went in a trade.
    if (owned) me_->AddDenAccessory(record);
    return record;
  }
  static DenItemState::Placement At(float x) {
    DenItemState::Placement where;
    where.position = {x, 0, 0};
    return where;
  }
  // Places an item through a den state list, as a reply does.
  DenItem* Place(int32_t invId, float x, bool owned = true) {
    // The new item is expected at the end of the manager's list, because the caller is handed
    // whatever stands last there.
    DenItemManager::OnDenState({std::make_shared<DenItemState>(Record(invId, owned), true, At(x))});
    return DenItemManager::denItems().back().get();
  }
  static Ids PlacedIds() {
    Ids ids;
    // An entry of the list can be empty and is skipped before its record is read. The ids keep the
    // order of the list, so the comparisons also check that order.
    for (const auto& item : DenItemManager::denItems())
      if (item) ids.push_back(item->denAccessoryInfo->invId);
    return ids;
  }

  std::shared_ptr<DenAccessoryDef> def_;
};

TEST_F(DenItemManagerTest, TheRoomLimitCountsWallpaperAndFlooringAndRefusesOnceWithItsPopup) {
  // Ids 100 to 109 are placed, which makes 99 the nearest id that must not be found.
  for (int32_t i = 0; i < 10; ++i) Place(100 + i, static_cast<float>(i));
  EXPECT_TRUE(DenItemManager::IsPlaced(105));
  EXPECT_FALSE(DenItemManager::IsPlaced(99));
  // Setting the surface directly bypasses the walls; the count alone matters here. Ten objects and
  // the wallpaper make 11, still below 12.
  DenItemManager::currentWallpaper = Record(200);
  EXPECT_TRUE(DenItemManager::RoomInDen()) << "11 of 12";
  // The flooring brings the count to 12. A count equal to the limit is already a refusal.
  DenItemManager::currentFlooring = Record(201);
  EXPECT_FALSE(DenItemManager::RoomInDen());
  EXPECT_EQ(t_.log().Count("No room in den: 12/12"), 1u) << t_.log().Dump();
  const auto popup = DenItemManager::roomInDenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->message, "Room for 12 items");
  EXPECT_EQ(popup->title, "Den full");
  // The open popup is what keeps the second refusal quiet: the answer is still no, but there is no
  // second log line and no second popup.
  EXPECT_FALSE(DenItemManager::RoomInDen()) << "refused while the popup is open";
  EXPECT_EQ(t_.log().Count("No room in den: "), 1u) << "silently";
  ASSERT_TRUE(popup->onClosed);
  // Closing is simulated by running the popup's own callback, which has to clear the manager's
  // pointer to it; otherwise later refusals would stay silent.
  popup->onClosed("btn_ok");
  EXPECT_EQ(DenItemManager::roomInDenPopup(), nullptr);
  // The count is still 12 at this point, so the changed answer comes from whose den is shown and
  // not from freed room.
  DenManager::SetShownDen(false, nullptr);
  EXPECT_TRUE(DenItemManager::RoomInDen()) << "another player's den has no limit here";
}

TEST_F(DenItemManagerTest, ResetPutsTheDenBackToItsLastKnownStateAndKeepsThePets) {
  // The last known state, as the server's list gave it: 10 at x 1, 11 at x 2, 12 at x 3, 13 out.
  DenItemManager::OnDenState({std::make_shared<DenItemState>(Record(10), true, At(1)),
                              std::make_shared<DenItemState>(Record(11), true, At(2)),
                              std::make_shared<DenItemState>(Record(12), true, At(3)), std::make_shared<DenItemState>(13)});
  ASSERT_EQ(PlacedIds(), (Ids{10, 11, 12}));
  // Since then: 10 moved, 12 put away, 13 and 15 put out of the drawer, a pet moved.
  DenItem* moved = DenItemManager::denItems()[0].get();
  // Writing the placement changes the item but records nothing by itself; the ModifyDenState call
  // after it enters the change among the pending ones.
  moved->placement.position = {7, 0, 0};
  DenItemManager::ModifyDenState(moved->denAccessoryInfo, moved, true, false, -1, "");
  DenItemManager::RemoveDenItem(DenItemManager::denItems()[2].get(), true);
  // The two ids cover different cases: 13 is known from the server's list as out of use, while 15
  // was never in that list. The reset must take both away.
  for (int32_t id : {13, 15}) {
    auto record = Record(id);
    DenItemManager::denItems().emplace_back(DenItem::Create(def_, record, At(9)));
    DenItemManager::ModifyDenState(record, DenItemManager::denItems().back().get(), true, false, -1, "");
  }
  // An empty entry is enough, since the reset is checked only for leaving the number of pet
  // changes alone.
  DenItemManager::changedPetStates().push_back(nullptr);
  DenItemManager::ResetDenChanges();
  EXPECT_EQ(PlacedIds(), (Ids{10, 11, 12})) << "13 and 15 go, 12 comes back";
  EXPECT_EQ(moved->placement.position.x, 1.0f) << "10 is back";
  EXPECT_TRUE(DenItemManager::IsPlaced(12));
  EXPECT_FALSE(DenItemManager::IsPlaced(15));
  EXPECT_TRUE(DenItemManager::changedStates().empty());
  EXPECT_EQ(DenItemManager::changedPetStates().size(), 1u) << "pet changes stay pending";
  // The list is static, so the empty entry is taken out again before the test ends.
  DenItemManager::changedPetStates().clear();
}

TEST_F(DenItemManagerTest, AnItemPutAwayAndOutAgainBeforeASendLeavesOneEntryInUse) {
  DenItem* item = Place(50, 1);
  const auto record = item->denAccessoryInfo;
  DenItemManager::RemoveDenItem(item, true);
  // An item put away is written as two values, its id and "0", with no placement after them.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"50", "0"}));
  DenItemManager::denItems().emplace_back(DenItem::Create(def_, record, At(4)));
  DenItemManager::ModifyDenState(record, DenItemManager::denItems().back().get(), true, false, -1, "");
  // In use, the entry grows to ten values. The position is written in hundredths, so x 4 becomes
  // "400". A leftover "50", "0" in front would show that the first entry had been kept beside the
  // new one.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"50", "1", "400", "0", "0", "0", "-1", "-1", "0", "0"}))
      << "the one entry of the item, in use at its new place";
}

TEST_F(DenItemManagerTest, ItemsNoLongerOwnedLeaveTheDenThreeFramesAfterTheCheck) {
  Place(20, 0);
  // 21 and 22 stand next to each other on purpose: a loop that steps forward after removing 21
  // would pass over 22.
  Place(21, 1, false);
  Place(22, 2, false);
  Place(23, 3);
  DenItemManager::currentFlooring = Record(30, false);
  DenItemManager::VerifyItemsInDen();
  // The check is delayed, so two frames must change nothing; the next two carry it past the third
  // frame.
  t_.Frames(2);
  EXPECT_EQ(PlacedIds(), (Ids{20, 21, 22, 23})) << "not yet";
  t_.Frames(2);
  EXPECT_EQ(PlacedIds(), (Ids{20, 23})) << "both adjacent items that went in the trade";
  EXPECT_EQ(DenItemManager::currentFlooring, nullptr);
  // The comparison is exact: the two objects are the only pending entries, and the flooring 30 has
  // none among them.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"21", "0", "22", "0"})) << "the removals are recorded";
}

TEST_F(DenItemManagerTest, SelectionRecordsOnceAndTheRotateButtonsTurnBy45Degrees) {
  DenItem* item = Place(40, 0);
  DenItemManager::TouchDenItem(item);
  EXPECT_TRUE(DenItemManager::canEdit());
  EXPECT_EQ(DenItemManager::changedStates().size(), 1u) << "a newly selected item records its state";
  DenItemManager::RecycleDenAccessory(999);  // an id not placed changes nothing
  // Sending empties the pending list while the item stays selected, so the next touch can show
  // that selecting it again adds no entry.
  DenItemManager::SendDenStateChange();
  DenItemManager::TouchDenItem(item);
  EXPECT_TRUE(DenItemManager::changedStates().empty()) << "the same item again records nothing";
  // Three presses of 45 degrees give 135; the press with false as its second argument turns the
  // other way, back to 90.
  for (int press = 0; press < 3; ++press) DenItemManager::DenItemRotate(true, true);
  EXPECT_FLOAT_EQ(item->EulerRotation().y, 135.0f);
  DenItemManager::DenItemRotate(true, false);
  EXPECT_FLOAT_EQ(item->EulerRotation().y, 90.0f);
  // The four presses share one pending entry, because a later change to the same item updates the
  // entry it already has.
  ASSERT_EQ(DenItemManager::changedStates().size(), 1u);
  // Dropping the selection leaves the item at 90 degrees, so the press that follows can be seen to
  // have no effect.
  DenItemManager::ResetDenItem();
  EXPECT_FALSE(DenItemManager::canEdit());
  DenItemManager::DenItemRotate(true, true);
  EXPECT_FLOAT_EQ(item->EulerRotation().y, 90.0f) << "nothing selected: nothing turns";
}

// A den with one wall of three materials and one floor, and the default wallpaper's data object.
class DenSurfacesTest : public DenItemManagerTest {
 protected:
  DenSurfacesTest() {
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    // The manager is started by hand here and stopped in the destructor, which runs before the
    // base fixture's own and so while the den still exists.
    den_->InitInternal();
    wall_ = Surface("Wall", 3);
    floor_ = Surface("Floor", 1);
    // The den's lists take game objects, not renderers; the manager looks up the renderer itself,
    // which is why a wall without one can be listed.
    den_->DenWalls.emplace_back(wall_->gameObject());
    den_->DenFloors.emplace_back(floor_->gameObject());
    defaultPaper_ = Engine::Asset::Make<Engine::Texture2D>(4, 4);
    auto* data = Engine::Asset::Make<DenAccessoryDataObject>();
    data->asset = defaultPaper_;
    // Taking the wallpaper out falls back to this data object, so it has to be set before a test
    // does that.
    DenItemManager::defaultWallpaperData = data;
  }
  ~DenSurfacesTest() override { den_->DeinitInternal(); }
  static Engine::Renderer* Surface(const std::string& name, int materials) {
    auto* renderer = GameObject::Create(name)->AddComponent<Engine::MeshRenderer>();
    std::vector<Engine::Material*> list;
    // Each slot gets a material of its own with no texture, so an untouched surface is recognised
    // by its null main texture.
    for (int i = 0; i < materials; ++i)
      list.push_back(Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Surface")));
    renderer->SetSharedMaterials(list);
    return renderer;
  }
  DenManager* den_ = nullptr;
  Engine::Renderer* wall_ = nullptr;
  Engine::Renderer* floor_ = nullptr;
  Engine::Texture2D* defaultPaper_ = nullptr;
};

TEST_F(DenSurfacesTest, AStateTakingTheWallpaperOutRestoresTheDefaultAndRecordsIt) {
  DenItemManager::currentWallpaper = Record(200);
  DenItemManager::OnDenState({std::make_shared<DenItemState>(200)});
  EXPECT_EQ(DenItemManager::currentWallpaper, nullptr);
  EXPECT_EQ(Pending(), (std::vector<std::string>{"200", "0"}));
  EXPECT_TRUE(DenItemManager::denItems().empty()) << "a surface is no object in the world";
  // The wall starts with three materials; putting on a plain texture cuts them down to one.
  ASSERT_EQ(wall_->materialCount(), 1u) << "a plain wallpaper keeps one material";
  EXPECT_EQ(wall_->materialAt(0)->mainTexture(), defaultPaper_);
  EXPECT_TRUE(wall_->materialAt(0)->IsKeywordEnabled("UVSCROLL_ON"));
  EXPECT_EQ(DenItemManager::wallpaperData.get(), DenItemManager::defaultWallpaperData.get());
  EXPECT_EQ(DenItemManager::GetWallpaperTexture(), defaultPaper_);
  EXPECT_EQ(floor_->materialAt(0)->mainTexture(), nullptr) << "the floor is untouched";
}

TEST_F(DenSurfacesTest, PuttingASurfaceOnRecordsItInUseWhereverItCameFrom) {
  auto paper = Record(300);
  DenItemManager::currentWallpaper = paper;
  auto* data = Engine::Asset::Make<DenAccessoryDataObject>();
  data->asset = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  // No record is passed in the call, yet the entry carries 300. That id comes from
  // currentWallpaper, which therefore has to be set first.
  DenItemManager::ChangeWallpaperOrFlooring(4, data, true, nullptr);
  ASSERT_EQ(DenItemManager::changedStates().size(), 1u);
  EXPECT_TRUE(DenItemManager::changedStates()[0]->inUse());
  EXPECT_EQ(DenItemManager::changedStates()[0]->invId(), 300);
  EXPECT_EQ(wall_->materialAt(0)->mainTexture(), data->asset.get());
}

TEST_F(DenSurfacesTest, ACustomMaterialIsASecondMaterialWithoutTextureOrScrolling) {
  auto* custom = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Custom"));
  DenAccessoryDataObject data;
  data.isCustomMaterial = true;
  data.asset = custom;
  DenManager::ChangeFlooring(&data, nullptr);
  // The floor's own material stays in slot 0 and the custom one is added behind it, so one becomes
  // two.
  ASSERT_EQ(floor_->materialCount(), 2u);
  EXPECT_NE(floor_->materialAt(1), custom) << "a copy";
  EXPECT_EQ(floor_->materialAt(1)->shader(), custom->shader());
  EXPECT_FALSE(floor_->materialAt(1)->IsKeywordEnabled("UVSCROLL_ON"));
  EXPECT_EQ(floor_->materialAt(1)->mainTexture(), nullptr);
}

TEST_F(DenSurfacesTest, AnAnimatedStripWithoutItsSharedStripModelLeavesTheSurfacesAsTheyWere) {
  Engine::Texture* before = wall_->materialAt(0)->mainTexture();
  DenAccessoryDataObject data;
  data.isAnimatedTexture = true;
  data.asset = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  DenManager::ChangeWallpaper(&data, Record(410));
  // The strip model is loaded over frames, so the surfaces are looked at only after the load has
  // had time to fail.
  t_.Frames(3);
  ASSERT_EQ(wall_->materialCount(), 3u) << "the wall keeps its three materials";
  EXPECT_EQ(wall_->materialAt(0)->mainTexture(), before) << "not put on as a plain texture";
  // The data object is noted as the current wallpaper even though nothing was put on the wall.
  EXPECT_EQ(DenItemManager::wallpaperData.get(), &data);
}

TEST_F(DenSurfacesTest, ADefsScrollSpeedScrollsTheTextureAndASurfaceWithoutRendererIsLogged) {
  def_->uvScrollSpeed = {0, 0.5f};
  DenAccessoryDataObject data;
  data.asset = defaultPaper_;
  auto record = Record(400);
  // The bare wall stands beside a proper one: it must be logged once without keeping the other
  // from getting its texture and speed.
  den_->DenWalls.emplace_back(GameObject::Create("Bare Wall"));
  DenManager::ChangeWallpaper(&data, record);
  EXPECT_EQ(wall_->materialAt(0)->GetFloat("_UVScrollSpeedX"), 0.0f);
  EXPECT_EQ(wall_->materialAt(0)->GetFloat("_UVScrollSpeedY"), 0.5f);
  // With no record to read a speed from, the result is zero on both axes.
  EXPECT_EQ(DenManager::SetUVScroll(nullptr), (Engine::Vector2{0, 0}));
  EXPECT_EQ(t_.log().Count("Den Surface, Bare Wall, does not have a Renderer"), 1u);
}

TEST_F(DenSurfacesTest, ItemsAreFoundFromTheirPartsRemovedByIdAndClearedWithTheSurfaces) {
  DenItem* first = Place(50, 0);
  Place(51, 1);
  GameObject* part = GameObject::Create("Part");
  part->transform()->SetParent(first->transform(), false);
  // The search climbs from the touched part through its parents until it meets a den item; the
  // loose object below has no parent to climb to and gives null.
  EXPECT_EQ(DenItemManager::FindDenItem(part->transform()), first);
  EXPECT_EQ(DenItemManager::FindDenItem(GameObject::Create("Loose")->transform()), nullptr);
  // An unknown id gives null and leaves no entry, as the pending list at the end shows.
  EXPECT_EQ(DenItemManager::RemoveDenItem(99, true), nullptr);
  EXPECT_EQ(DenItemManager::RemoveDenItem(50, true), first);
  EXPECT_EQ(PlacedIds(), (Ids{51}));
  DenItemManager::currentWallpaper = Record(52);
  DenItemManager::ClearAllDenItems(true);
  EXPECT_TRUE(PlacedIds().empty());
  EXPECT_EQ(DenItemManager::currentWallpaper, nullptr);
  // The entry from the earlier removal stays first, then clearing adds the remaining object and
  // last the wallpaper.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"50", "0", "51", "0", "52", "0"}));
  EXPECT_EQ(wall_->materialAt(0)->mainTexture(), defaultPaper_);
}

}  // namespace
