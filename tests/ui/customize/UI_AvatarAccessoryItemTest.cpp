// The clothing tile on a live window manager: a tap wears the record on the stage avatar's record
// (the customizer's copy) and a second tap takes it off, the new marker and the HUD's new lists,
// the refusals (prize pal, member-only for a non-member), the demotion warning by attach point,
// the demoted and current marks, and one tap per frame.
#include "ui/customize/UI_AvatarAccessoryItem.h"

#include <memory>
#include <string>
#include <vector>

#include "ClothingStageHost.h"
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "data/defs/AvatarDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/hud/UI_HUD.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/trading/UI_DragItem.h"
#include "ui/trading/UI_Window_Trade.h"

namespace {

using Engine::GameObject;
using clothingtest::AP;
using clothingtest::Mode;
using UI_AvatarAccessoryItemTest = clothingtest::ClothingStageTest;

TEST_F(UI_AvatarAccessoryItemTest, ATapWearsTheItemOnTheCopyAndASecondTapTakesItOff) {
  SetMember(true);
  auto scarf = Item("800", AP::neck, false, 70);
  hud->newAvatarAccessoryInfos.push_back(scarf);
  UI_AvatarAccessoryItem* tile = Tile(scarf);
  ASSERT_NE(tile->InvItem(), nullptr);
  EXPECT_TRUE(tile->itemReady());
  EXPECT_TRUE(tile->IsNewItem());
  EXPECT_TRUE(tile->InvItem()->groupNewInventoryItem->activeSelf());
  EXPECT_EQ(tile->gameObject()->name(), "Item 800");

  Tap(tile);
  EXPECT_TRUE(stageAvatar->IsEquipped(70));
  // The first tap spends the new marker and the HUD forgets the record.
  EXPECT_FALSE(tile->IsNewItem());
  EXPECT_FALSE(tile->InvItem()->groupNewInventoryItem->activeSelf());
  EXPECT_TRUE(hud->newAvatarAccessoryInfos.empty());

  Worn(tile);
  t.Frames(1);
  EXPECT_TRUE(tile->InvItem()->IsCurrent());
  Tap(tile);
  EXPECT_FALSE(stageAvatar->IsEquipped(70));
  EXPECT_FALSE(tile->accessoryIsAttached());
  t.Frames(1);
  EXPECT_FALSE(tile->InvItem()->IsCurrent());
}

TEST_F(UI_AvatarAccessoryItemTest, TwoTapsInOneFrameStartOneClick) {
  SetMember(true);
  UI_AvatarAccessoryItem* tile = Tile(Item("800", AP::neck, false, 70));
  Worn(tile);
  stageAvatar->SetEquipped(tile->AccessoryInfo(), true);
  // A double event: the first takes it off, the second in the same frame must not put it back.
  tile->OnClick();
  tile->OnClick();
  t.Frames(3);
  EXPECT_FALSE(stageAvatar->IsEquipped(70));
  EXPECT_FALSE(tile->accessoryIsAttached());
}

TEST_F(UI_AvatarAccessoryItemTest, ANonMemberIsWarnedOnlyWhenAFreeItemReplacesAMemberItemOnItsPoint) {
  SetMember(false);
  auto memberHat = Item("801", AP::head, true, 71);
  stageAvatar->SetEquipped(memberHat, true);

  // A free hat on the member hat's point: the warning first; "no" leaves everything as it was.
  UI_AvatarAccessoryItem* freeHat = Tile(Item("802", AP::head, false, 72));
  Tap(freeHat);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->_message->text, "Give up the member look?");
  EXPECT_FALSE(stageAvatar->IsEquipped(72));
  Press("btn_no");
  EXPECT_FALSE(stageAvatar->IsEquipped(72));
  Tap(freeHat);
  Press("btn_yes");
  EXPECT_TRUE(stageAvatar->IsEquipped(72));

  // A free scarf on another point is worn without a question.
  stageAvatar->SetEquipped(memberHat, true);
  UI_AvatarAccessoryItem* scarf = Tile(Item("803", AP::neck, false, 73));
  Tap(scarf);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(stageAvatar->IsEquipped(73));
}

TEST_F(UI_AvatarAccessoryItemTest, MemberOnlyItemsAreRefusedToNonMembersButComeOff) {
  SetMember(false);
  UI_AvatarAccessoryItem* crown = Tile(Item("804", AP::head, true, 74));
  t.Frames(1);
  EXPECT_TRUE(crown->InvItem()->groupDemoted->activeSelf());
  Tap(crown);
  EXPECT_FALSE(stageAvatar->IsEquipped(74));
  EXPECT_EQ(Shown(), nullptr);

  // Worn already (kept from membership days): the tap takes it off, and while worn it is no demoted item.
  stageAvatar->SetEquipped(crown->AccessoryInfo(), true);
  Worn(crown);
  t.Frames(1);
  EXPECT_FALSE(crown->InvItem()->groupDemoted->activeSelf());
  Tap(crown);
  EXPECT_FALSE(stageAvatar->IsEquipped(74));
  t.Frames(1);
  EXPECT_TRUE(crown->InvItem()->groupDemoted->activeSelf());
}

TEST_F(UI_AvatarAccessoryItemTest, APrizePalWearsNoPetAccessory) {
  SetMember(true);
  auto palDef = std::make_shared<AvatarDef>();
  palDef->defID = "9100";
  palDef->defName = "PrizePal";
  palDef->localizedNameID = "9101";
  Text("9101", "Pal");
  palDef->LoadLogic(R"({"isPrizePet":true})");
  GameObject* petObject = GameObject::Create("(Pet_UI) pal");
  viewer->spawnedPetAvatarPrimary = petObject->AddComponent<ActorBase>();
  viewer->spawnedPetMeshPrimary = petObject->AddComponent<ActorMesh>();
  auto pal = std::make_shared<PetInfo>(9);
  pal->def = palDef;
  viewer->spawnedPetAvatarPrimary->setInfo(pal);
  customizer->_currentMode = Mode::Pet;
  UI_AvatarAccessoryItem* bow = Tile(Item("805", AP::neck, false, 75, true));
  Tap(bow);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->_message->text, "Pal wears nothing");
  EXPECT_FALSE(pal->IsEquipped(75));
}

TEST_F(UI_AvatarAccessoryItemTest, ATradeTileDragsVerticallyAndATapDressesNobody) {
  SetMember(true);
  GameObject* tradeObject = GameObject::Create("UI_Window_Trade");
  tradeObject->SetActive(false);
  auto* trade = tradeObject->AddComponent<UI_Window_Trade>();
  GameObject* go = GameObject::Create("TradeTile");
  auto* tile = go->AddComponent<UI_AvatarAccessoryItem>();
  tile->Setup(trade, Item("806", AP::neck, false, 76), nullptr);
  t.Frames(2);
  auto* drag = go->GetComponent<UI_DragItem>();
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->restriction, UI_DragItem::Restriction::Vertical);
  Tap(tile);
  EXPECT_FALSE(stageAvatar->IsEquipped(76));
}

}  // namespace
