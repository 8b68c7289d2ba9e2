// A den item's data asset as authored data (its defaults and a record read through its member
// table), the frame animation it gives a surface material, and the small den scene scripts: the
// member-only scaler, the fog fader and the interface-layer switch.
#include "world/DenAccessoryDataObject.h"

#include <gtest/gtest.h>

#include <string>

#include "dens/DenFogAdjust.h"
#include "dens/DenItemScale.h"
#include "dens/DisableIfUI.h"
#include "engine/GameObject.h"
#include "engine/JsonUtility.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/MaterialExtensions.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

TEST(DenItemAssetDataTest, ANewDataAssetHasItsAuthoringDefaults) {
  const DenAccessoryDataObject data;
  EXPECT_EQ(data.animatedFrameCount, 1.0f);
  EXPECT_EQ(data.animatedFrameRate, 0.0f);
  EXPECT_FALSE(data.forceAnimate || data.dontAnimateInUI || data.isCustomMaterial || data.isAnimatedTexture);
  EXPECT_EQ(data.petToyInfo.actorAnimationID, "Action_Sleep");
  EXPECT_EQ(data.petToyInfo.petToyType, DenPetToyType::Perch);
  EXPECT_EQ(data.socialEmote.touchLayerID, "34327");
  EXPECT_EQ(data.socialEmote.touchRange, 5.0f);
  EXPECT_FALSE(data.portalInfo.HasPortal());
  EXPECT_EQ(data.aiAgentInfo.agentType, DenAIAgentType::NONE);
  EXPECT_EQ(data.aiAgentInfo.pathDetectionRadius, 3.0f);
  EXPECT_EQ(data.aiAgentInfo.speedPosition, 0.6f);
  EXPECT_EQ(data.aiAgentInfo.speedRotation, 0.6f);
  EXPECT_TRUE(data.aiAgentInfo.moveInFacingDirection && data.aiAgentInfo.useLerpingSpeedRotation);
  EXPECT_EQ(DenAttachmentInfo{}.portalBoxSize, (Vector3{2.5f, 2.5f, 0.5f}));
  EXPECT_EQ(DenSocialInfo{}.portalBoxSize, (Vector3{2.5f, 2.5f, 1}));
  EXPECT_EQ(DenPortalTrigger{}.size, (Vector3{2.5f, 2.5f, 0.5f}));
}

TEST(DenItemAssetDataTest, AnAuthoredRecordReadsIntoEveryNestedPartAndKeepsDefaultsForAbsentFields) {
  TestRuntime t;
  DenAccessoryDataObject data;
  ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(R"({
    "socialInfo": [{"attachNodeName": "seat", "interactiveCount": 2, "customLogic": 3,
                    "interactiveActions": [{"interactiveAction": "4410"}]}],
    "attachmentInfo": [{"attachNodeName": "lamp", "localPosition": {"x": 0, "y": 1.5, "z": 0}}],
    "petToyInfo": {"petToyType": 2, "holdAnimation": true},
    "aiAgentInfo": {"agentType": 1, "speedPosition": 2},
    "portalInfo": {"portalTouchable": [{"position": {"x": 1, "y": 2, "z": 3}}]},
    "socialEmote": {"tapEmoteIDs": ["12", "13"]},
    "isAnimatedTexture": true, "animatedFrameCount": 8, "animatedFrameRate": 12
  })", data));
  ASSERT_EQ(data.socialInfo.size(), 1u);
  EXPECT_EQ(data.socialInfo[0].attachNodeName, "seat");
  EXPECT_EQ(data.socialInfo[0].interactiveCount, 2);
  EXPECT_EQ(data.socialInfo[0].customLogic, DenAccessoryCustomLogic::TAPEMOTE);
  ASSERT_EQ(data.socialInfo[0].interactiveActions.size(), 1u);
  EXPECT_EQ(data.socialInfo[0].interactiveActions[0].interactiveAction, "4410");
  EXPECT_EQ(data.socialInfo[0].portalBoxSize, (Vector3{2.5f, 2.5f, 1}));
  ASSERT_EQ(data.attachmentInfo.size(), 1u);
  EXPECT_EQ(data.attachmentInfo[0].localPosition, (Vector3{0, 1.5f, 0}));
  EXPECT_EQ(data.petToyInfo.petToyType, DenPetToyType::Animated);
  EXPECT_TRUE(data.petToyInfo.holdAnimation);
  EXPECT_EQ(data.petToyInfo.actorAnimationID, "Action_Sleep");
  EXPECT_EQ(data.aiAgentInfo.agentType, DenAIAgentType::FISH);
  EXPECT_EQ(data.aiAgentInfo.speedPosition, 2.0f);
  EXPECT_EQ(data.aiAgentInfo.pathDetectionRadius, 3.0f);
  ASSERT_TRUE(data.portalInfo.HasPortal());
  EXPECT_EQ(data.portalInfo.portalTouchable[0].position, (Vector3{1, 2, 3}));
  EXPECT_EQ(data.socialEmote.tapEmoteIDs, (std::vector<std::string>{"12", "13"}));
  EXPECT_EQ(data.socialEmote.touchLayerID, "34327");
  EXPECT_EQ(data.animatedFrameCount, 8.0f);
}

TEST(DenItemAssetDataTest, TheFrameAnimationOfASurfaceFollowsTheAnimatedFlag) {
  TestRuntime t;
  auto* material = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Plain"));
  DenAccessoryDataObject strip;
  strip.isAnimatedTexture = true;
  strip.animatedFrameCount = 8;
  strip.animatedFrameRate = 12;
  MaterialExtensions::SetFrameAnimationFromDenAccessoryData(material, strip);
  EXPECT_TRUE(material->IsKeywordEnabled("UVSCROLL_ON"));
  EXPECT_TRUE(material->IsKeywordEnabled("COLORCHANGE_ON"));
  EXPECT_EQ(material->GetFloat("_UVAnimateFramerate"), 12.0f);
  EXPECT_EQ(material->GetFloat("_UVAnimateFrameCount"), 8.0f);
  MaterialExtensions::SetFrameAnimationFromDenAccessoryData(material, DenAccessoryDataObject{});
  EXPECT_FALSE(material->IsKeywordEnabled("COLORCHANGE_ON"));
  EXPECT_EQ(material->GetFloat("_UVAnimateFramerate"), 0.0f);
  EXPECT_EQ(material->GetFloat("_UVAnimateFrameCount"), 1.0f);
}

TEST(DenItemAssetDataTest, AHiddenMemberItemShownAgainIsActiveAtOnceAndRegrowsHalfASecondLater) {
  TestRuntime t;
  GameObject* item = GameObject::Create("Throne");
  item->transform()->SetLocalScale({2, 2, 2});
  auto* scaler = item->AddComponent<DenItemScale>();
  scaler->Scale(false);
  t.Frames(40);  // 0.67 s: the half-second shrink has ended
  EXPECT_FALSE(item->activeSelf());
  EXPECT_EQ(item->transform()->localScale(), (Vector3{0, 0, 0}));
  EXPECT_EQ(scaler->originalScale(), (Vector3{2, 2, 2}));

  scaler->Scale(true);
  EXPECT_TRUE(item->activeSelf()) << "active at once";
  t.Frames(27);  // 0.45 s: still waiting
  EXPECT_EQ(item->transform()->localScale(), (Vector3{0, 0, 0}));
  t.Frames(100);  // past 1.5 s
  EXPECT_EQ(item->transform()->localScale(), (Vector3{2, 2, 2}));
}

TEST(DenItemAssetDataTest, AShowRightAfterAHideIsNotUndoneByTheHidesEnd) {
  TestRuntime t;
  GameObject* item = GameObject::Create("Throne");
  auto* scaler = item->AddComponent<DenItemScale>();
  scaler->Scale(false);
  t.Frames(6);
  scaler->Scale(true);
  t.Frames(120);
  EXPECT_TRUE(item->activeSelf());
  EXPECT_EQ(item->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST(DenItemAssetDataTest, TheFogFadesToTheEndFogWaitsAndFadesBack) {
  TestRuntime t(0.1);
  Engine::RenderSettings::Reset();
  GameObject* object = GameObject::Create("Fog");
  auto* fog = object->AddComponent<DenFogAdjust>();
  fog->transitionSpeed = 0.5f;
  fog->waitTime = 1;
  fog->initialFogColor = {0, 0, 0, 1};
  fog->initialFogStart = 10;
  fog->initialFogEnd = 50;
  fog->endFogColor = {1, 0.5f, 0, 1};
  fog->endFogStart = 2;
  fog->endFogEnd = 20;
  object->SetActive(false);
  object->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(fog->CurrentState(), DenFogAdjust::FadeState::FadeIn);
  t.Frames(10);  // one second into the fade: half way
  EXPECT_NEAR(Engine::RenderSettings::fogStartDistance(), 6.0f, 0.5f);
  t.Frames(11);  // two seconds: the end fog
  EXPECT_EQ(fog->CurrentState(), DenFogAdjust::FadeState::Idle);
  EXPECT_EQ(Engine::RenderSettings::fogEndDistance(), 20.0f);
  EXPECT_EQ(Engine::RenderSettings::fogColor().r, 1.0f);
  t.Frames(12);  // the wait of a second
  EXPECT_EQ(fog->CurrentState(), DenFogAdjust::FadeState::FadeOut);
  t.Frames(25);  // two seconds of fading back, and it stays
  EXPECT_EQ(fog->CurrentState(), DenFogAdjust::FadeState::FadeOut);
  EXPECT_EQ(Engine::RenderSettings::fogStartDistance(), 10.0f);
  EXPECT_EQ(Engine::RenderSettings::fogEndDistance(), 50.0f);
  EXPECT_EQ(Engine::RenderSettings::fogColor().r, 0.0f);
}

TEST(DenItemAssetDataTest, TheInterfaceSwitchActsOnlyOnTheUILayer) {
  TestRuntime t;
  const int ui = Engine::LayerMask::NameToLayer("UI");
  ASSERT_GE(ui, 0);
  for (const bool onUI : {true, false}) {
    SCOPED_TRACE(onUI);
    GameObject* preview = GameObject::Create("Preview");
    GameObject* shown = GameObject::Create("ShownInUI");
    GameObject* hidden = GameObject::Create("HiddenInUI");
    shown->SetActive(false);
    if (onUI) preview->SetLayer(ui);
    auto* swap = preview->AddComponent<DisableIfUI>();
    swap->enableList = {shown};
    swap->disableList = {hidden};
    t.Frames(1);
    EXPECT_EQ(shown->activeSelf(), onUI);
    EXPECT_EQ(hidden->activeSelf(), !onUI);
  }
}

}  // namespace
