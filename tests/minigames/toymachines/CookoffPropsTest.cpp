// The cooking stand's validity arrow counted by the drop zones that share it, and the billboard
// facing the way the main camera faces.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "minigames/cooking/CookoffDropZone.h"
#include "minigames/toymachines/CookoffProps.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;

// Two zones share one arrow, as the count is of zones asking and not of items. The arrow's start
// is called by hand, because the tests check that it is hidden from then on.
class CookoffPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arrow = GameObject::Create("Arrow")->AddComponent<CookoffValidityArrow>();
    arrow->MStart();
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    for (CookoffDropZone*& zone : zones) {
      zone = GameObject::Create("Zone")->AddComponent<CookoffDropZone>();
      zone->arrow = arrow;
    }
  }
  bool Shown() const { return arrow->gameObject()->activeSelf(); }

  TestRuntime t;
  CookoffValidityArrow* arrow = nullptr;
  CookoffDropZone* zones[2] = {};
};

// The count runs 1, 2, 1, 0. The first zone holds two items but asks once, and withdraws when its
// second item goes; the other zone's request keeps the arrow up until then.
TEST_F(CookoffPropsTest, TwoRequestsThenOneRemovalKeepTheArrowShownASecondRemovalHidesIt) {
  EXPECT_FALSE(Shown()) << "hidden from its start";
  zones[0]->AddValidDraggedItem("cup");
  zones[0]->AddValidDraggedItem("bun");
  EXPECT_EQ(arrow->onRequests(), 1) << "a zone asks once, when its list grows from empty";
  zones[1]->AddValidDraggedItem("cup");
  EXPECT_EQ(arrow->onRequests(), 2);
  zones[0]->RemoveValidDraggedItem("cup");
  zones[0]->RemoveValidDraggedItem("bun");
  EXPECT_TRUE(Shown());
  zones[1]->RemoveValidDraggedItem("cup");
  EXPECT_FALSE(Shown());
  EXPECT_EQ(arrow->onRequests(), 0);
}

// The count may go below zero: the ignored request leaves 0 and the removal makes it -1. The next
// request brings it to 0, still hidden, and it takes one more to reach 1 and show the arrow.
TEST_F(CookoffPropsTest, ARequestWhileDisabledIsNotCountedButItsRemovalIs) {
  arrow->SetEnabled(false);
  arrow->AddOnRequest();
  arrow->RemoveOnRequest();
  EXPECT_EQ(arrow->onRequests(), -1);
  arrow->SetEnabled(true);
  arrow->AddOnRequest();
  EXPECT_FALSE(Shown()) << "back at 0";
  arrow->AddOnRequest();
  EXPECT_TRUE(Shown());
}

// A yaw of 90 degrees turns forward from +z to +x. The board stands off the camera's axis, so
// turning it towards the camera's position would give another direction and fail.
TEST_F(CookoffPropsTest, BillboardFacesTheWayTheMainCameraFaces) {
  GameObject* camObject = GameObject::Create("MainCamera");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<Engine::Camera>();
  camObject->transform()->SetEulerAngles({0, 90, 0});
  auto* board = GameObject::Create("Board")->AddComponent<CookoffCameraFacingBillboard>();
  board->transform()->SetPosition({3, 1, -2});
  board->MUpdate();
  const Engine::Vector3 forward = board->transform()->forward();
  EXPECT_NEAR(forward.x, 1, 1e-4);
  EXPECT_NEAR(forward.y, 0, 1e-4);
  EXPECT_NEAR(forward.z, 0, 1e-4);
}

}  // namespace
