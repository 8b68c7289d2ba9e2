// The name badge widget: the default badge with and without a pack, the slot sizes, the bar's
// width and label place, a slot type outside the known ones, the user's own record left as it
// is, and badge switches for this actor or another one.
#include "ui/hud/UI_NameBadge.h"

#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "actors/ActorBase.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Texture.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "model/PackCrestInfo.h"

namespace {

using namespace widgettest;
using SlotType = NameBadgeData::SlotType;

// Two players are set up: ann is the local user, while bea owns the actor whose badge is drawn.
// Membership, level and id sit on bea's record, and the tests read them back through the badge.
class UI_NameBadgeTest : public WidgetTest {
 protected:
  UI_NameBadgeTest() {
    // The list of drawn crests is static, so it is cleared before and after each test to keep one
    // test's crests out of another's comparison.
    PackManager::crestsDrawn.clear();
    me = std::make_shared<UserInfo>("ann");
    UserInfo::Me::SetUser(me);
    user = std::make_shared<UserInfo>("bea");
    user->accountType = AccountType::PremiumMember;
    user->level = 12;
    // This id ties a badge switch to the actor: messages carrying 41 are meant for bea.
    user->setSfsUserId(41);
    actor = Engine::GameObject::Create("Avatar bea")->AddComponent<ActorBase>();
    actor->userInfo = user;
  }
  ~UI_NameBadgeTest() override {
    // The local user and the pack records are global and would otherwise carry over into the next
    // test.
    UserInfo::Me::SetUser(nullptr);
    PackManager::Clear();
    PackManager::crestsDrawn.clear();
  }

  static UI_NameBadge::Slot KitSlot(Engine::GameObject* root, const std::string& name) {
    UI_NameBadge::Slot slot;
    slot.texture = ChildWith<Engine::UITexture>(name + "Texture", root);
    slot.label = ChildWith<Engine::UILabel>(name + "Label", root);
    // The fixed label width makes the bar's width predictable, because the bar is sized from its
    // label.
    slot.label->width = 100;
    return slot;
  }
  UI_NameBadge* MakeBadge(bool listen = false) {
    Engine::GameObject* root = Engine::GameObject::Create("Badge");
    auto* badge = root->AddComponent<UI_NameBadge>();
    badge->slotleft = KitSlot(root, "Left");
    badge->slotBar = KitSlot(root, "Bar");
    badge->slotRight = KitSlot(root, "Right");
    // The component gets a frame to start before Setup hands it the actor.
    t.Frames(1);
    badge->Setup(actor, nullptr, listen);
    t.Frames(30);  // the size tweens (0.35 s) and the deferred bar size
    return badge;
  }
  // Membership needs both halves: the id on the user and a pack record under the same id in
  // PackManager. The record's icon id 5107 is what later appears in the list of drawn crests.
  void JoinPack() {
    user->PackId = 77;
    auto pack = std::make_shared<PackInfo>();
    pack->packId = 77;
    pack->crest.iconDefId = "5107";
    PackManager::SetPackInfo(pack);
  }
  static float ScaleOf(const Engine::Ref<Engine::UITexture>& texture) { return texture->transform()->localScale().x; }
  static bool Shown(const Engine::Ref<Engine::UITexture>& texture) { return texture->gameObject()->activeSelf(); }

  std::shared_ptr<UserInfo> me, user;
  ActorBase* actor = nullptr;
};

TEST_F(UI_NameBadgeTest, DefaultBadgeShowsTheCrestOnlyInsideAPack) {
  user->SetNameBadgeData(NameBadgeData::GetNameBadgeFromString(""));
  JoinPack();
  UI_NameBadge* inPack = MakeBadge();
  EXPECT_TRUE(Shown(inPack->slotleft.texture));
  EXPECT_EQ(inPack->slotleft.label->text, "12");
  EXPECT_EQ(inPack->data()->slotLeft.value, "78713") << "a member's level background";
  EXPECT_TRUE(Shown(inPack->slotRight.texture));
  EXPECT_FALSE(inPack->slotRight.label->gameObject()->activeSelf());
  EXPECT_EQ(PackManager::crestsDrawn, (std::vector<std::string>{"5107 texture"}));
  EXPECT_NEAR(ScaleOf(inPack->slotleft.texture), 1.26557f, 1e-5f);
  EXPECT_NEAR(ScaleOf(inPack->slotRight.texture), 1.26557f, 1e-5f);
  EXPECT_EQ(inPack->slotBar.texture->width, 360);  // label 100 + 110 + 75 per side slot
  EXPECT_EQ(inPack->slotBar.label->transform()->localPosition().x, 0.0f);

  // Both halves of the membership are taken back, and then a second badge is built for the same
  // actor, so the only difference from the first is the pack.
  user->PackId = 0;
  PackManager::Clear();
  UI_NameBadge* outside = MakeBadge();
  EXPECT_FALSE(Shown(outside->slotRight.texture));
  // The badge drops the crest in its own copy of the data. Writing None into the user's record
  // instead would lose the crest for good, and the return to a pack below could not bring it back.
  EXPECT_EQ(outside->data()->slotRight.type, SlotType::None);
  EXPECT_EQ(user->GetNameBadgeData()->slotRight.type, SlotType::Crest) << "the user's own record keeps its crest";
  // With one side slot the sum is 100 + 110 + 75 = 285. The label moves 30 to the right to make up
  // for the lopsided bar, while with both slots it stays at 0.
  EXPECT_EQ(outside->slotBar.texture->width, 285);
  EXPECT_EQ(outside->slotBar.label->transform()->localPosition().x, 30.0f);

  JoinPack();
  // The unchanged record is applied to the standing badge, and the crest shows at once, without
  // another Setup or a frame.
  outside->SetBadgeWithData(*user->GetNameBadgeData());
  EXPECT_TRUE(Shown(outside->slotRight.texture)) << "the crest comes back once the player joins a pack";
}

TEST_F(UI_NameBadgeTest, SizesAndUnknownSlotTypes) {
  // Nine fields, three for each slot in the order left, bar, right, each group led by the slot's
  // type. The right slot's type 7 is the unknown one.
  user->SetNameBadgeData(NameBadgeData::GetNameBadgeFromString("1,78536,2,4,78527,0,7,,3"));
  UI_NameBadge* badge = MakeBadge();
  EXPECT_NEAR(ScaleOf(badge->slotleft.texture), 1.53114f, 1e-5f);
  EXPECT_FLOAT_EQ(ScaleOf(badge->slotRight.texture), 1.0f);
  EXPECT_TRUE(Shown(badge->slotRight.texture)) << "an unknown type leaves an empty visible slot";
  EXPECT_FALSE(badge->slotRight.label->gameObject()->activeSelf());
  EXPECT_EQ(badge->slotRight.texture->texture.get(), nullptr);
}

TEST_F(UI_NameBadgeTest, SwitchesApplyOnlyToTheirActor) {
  UI_NameBadge* badge = MakeBadge(true);
  // The starting type must be Level; otherwise the first row, which expects no change, would prove
  // nothing.
  ASSERT_EQ(badge->data()->slotLeft.type, SlotType::Level);
  struct Case {
    int32_t sfsUserId;
    // The foreign id comes first on purpose of the check: after the switch for 41 the left slot is
    // already None, and a row expecting Level could no longer pass.
    SlotType left;
  } cases[] = {{42, SlotType::Level}, {41, SlotType::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sfsUserId);
    // Both rows send the same badge data, so only the user id decides whether the badge takes it.
    // The result is read straight after the send, with no frame between.
    AvatarNameBadgeSwitchMessage message;
    message.IssUserId = c.sfsUserId;
    message.badgeData = NameBadgeData::GetNameBadgeFromString("0,,0,4,78527,0,0,,0");
    CoreMessageManager::SendMessage("Network.ans", message);
    EXPECT_EQ(badge->data()->slotLeft.type, c.left);
  }
  EXPECT_FALSE(Shown(badge->slotleft.texture));
}

}  // namespace
