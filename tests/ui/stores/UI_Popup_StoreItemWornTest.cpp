// The store item popup puts a bought accessory on the local avatar in place of the accessory worn
// on its attach point, on a body dressed through the real accessory road (sample bundles in the
// cache, sample charts): "iu" takes that accessory off, or nothing when the point is free. A worn
// record that leaves the inventory comes off the local avatar's body.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Avatar_Local.h"
#include "actors/BuiltActorSession.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "engine/GameObject.h"
#include "model/ClothingInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/SourceTree.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/stores/UI_Popup_StoreItem.h"

namespace {

using Engine::GameObject;
using WornRequests = std::vector<std::vector<std::string>>;

class UI_Popup_StoreItemWornTest : public actortest::BuiltActorSession {
 protected:
  void SetUp() override {
    BuiltActorSession::SetUp();
    if (HasFatalFailure()) return;
    for (const char* bundle : {"hat", "cap", "scarf"})
      for (const std::string& part : {std::string("_data"), std::string("_model1_dataquality")}) {
        const std::string name = std::string("android_avataraccessories_") + bundle + part;
        std::filesystem::copy_file(TestSupport::SampleBundlePath(name + ".bundle"), *Def(name)->BundleCacheFilePath(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    network_.Start();
  }
  void TearDown() override {
    network_.Stop();
    Avatar_Local::SetInstance(nullptr);
    BuiltActorSession::TearDown();
  }
  static std::shared_ptr<ClothingInfo> Record(const std::string& defId, int32_t invId) {
    auto info = std::make_shared<ClothingInfo>(AvatarAccessoryChartData::GetDefWithDefID(defId), "", "", "", "");
    info->invId = invId;
    return info;
  }
  void Wear(ActorMesh* mesh, const std::shared_ptr<ClothingInfo>& info) {
    bool done = false;
    GCR::instance()->StartCoroutine(
        mesh->AttachAccessoryWithInfo(info, [&done](ActorMeshAttachedAccessory*) { done = true; }, true));
    ASSERT_TRUE(Frames([&] { return done; }));
  }
  WornRequests Sent(const std::string& cmd) const {
    WornRequests found;
    for (const auto& r : network_.real->requests)
      if (r.command == cmd) found.push_back(r.parameters);
    return found;
  }
  uitest::RecordingNetwork network_;
};

// The avatar wears the cap (head, inventory id 41). The top hat's first point is the head, the
// scarf's the neck.
TEST_F(UI_Popup_StoreItemWornTest, ABoughtAccessoryTakesOffWhatIsWornOnItsAttachPoint) {
  ActorMesh* mesh = Built("150", true);
  auto* avatar = dynamic_cast<Avatar_Local*>(actor_);
  ASSERT_NE(avatar, nullptr);
  Avatar_Local::SetInstance(avatar);
  Wear(mesh, Record("704", 41));
  ASSERT_EQ(mesh->GetAllAttachedAccessories().size(), 1u) << t_->log().Dump();
  auto* popup = GameObject::Create("UI_Popup_StoreItem")->AddComponent<UI_Popup_StoreItem>();
  struct Case {
    const char* defId;
    int32_t invId;
    WornRequests iu;  // count on, count off, the ids
  } cases[] = {{"701", 77, {{"1", "1", "77", "41"}}}, {"702", 78, {{"1", "0", "78"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defId);
    network_.real->requests.clear();
    popup->avatarAccDef = AvatarAccessoryChartData::GetDefWithDefID(c.defId);
    ASSERT_NE(popup->avatarAccDef, nullptr);
    popup->OnBuyAvatarAccessory(Record(c.defId, c.invId));
    EXPECT_EQ(Sent("iu"), c.iu);
  }
}

TEST_F(UI_Popup_StoreItemWornTest, AWornRecordLeavingTheInventoryComesOffTheLocalAvatar) {
  ActorMesh* mesh = Built("150", true);
  auto* avatar = dynamic_cast<Avatar_Local*>(actor_);
  ASSERT_NE(avatar, nullptr);
  Avatar_Local::SetInstance(avatar);
  auto me = UserInfo::Create("ann", UserNameStatus::Moderated, 1);
  UserInfo::Me::SetUser(me);
  const auto cap = Record("704", 41);
  me->AddAvatarAccessory(cap);
  Wear(mesh, cap);
  ASSERT_EQ(mesh->GetAllAttachedAccessories().size(), 1u) << t_->log().Dump();
  UserInfo::Me::RemoveAvatarAccessoryFromInventory(40);  // not owned: the cap stays on
  EXPECT_EQ(mesh->GetAllAttachedAccessories().size(), 1u);
  UserInfo::Me::RemoveAvatarAccessoryFromInventory(41);
  EXPECT_TRUE(mesh->GetAllAttachedAccessories().empty());
}

}  // namespace
