/*
 * Drives a draggable item through presses, moves and releases, one simulated frame at a time, and
 * checks the events it raises and where it ends up. DragScene builds the item and two containers
 * and turns events into short texts, so a test can compare a whole drag as one ordered list.
 * PointerFrame sets hover, button and movement before it runs the frame. The outcomes covered are
 * refusal, acceptance, release over nothing, a press that never becomes a drag, and dragging a
 * copy.
 */
#include "engine/UIDragDropItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/UIDragDropContainer.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

// Slot A holds the item; container B accepts, container C refuses.
struct DragScene {
  GameObject* slotA = GameObject::Create("A");
  GameObject* item = GameObject::Create("item");
  UIDragDropContainer* b = GameObject::Create("B")->AddComponent<UIDragDropContainer>();
  UIDragDropContainer* c = GameObject::Create("C")->AddComponent<UIDragDropContainer>();
  UIDragDropItem* drag = nullptr;
  std::vector<std::string> events;

  DragScene() {
    item->transform()->SetParent(slotA->transform(), false);
    // The home position that a restore must bring back.
    item->transform()->SetLocalPosition({10, 20, 0});
    c->acceptRule = [](const UIDragDropItem&) { return false; };
    drag = item->AddComponent<UIDragDropItem>();
    // The handler captures this, so a DragScene must stay at its address while the item can raise
    // events; copying or moving it would leave the handler writing to the old object.
    drag->onDragEvent.Add([this](UIDragDropItem::Event e, UIDragDropContainer* on, bool accepted) {
      // Indexed by the enum's integer value, so the texts must stay in the order of
      // UIDragDropItem::Event.
      static const char* const names[] = {"start", "drag", "over", "out", "drop", "restore", "end"};
      // Drag is left out so that the lists hold only the changes of state, however many frames a
      // drag lasts.
      if (e == UIDragDropItem::Event::Drag) return;
      std::string text = names[static_cast<int>(e)];
      // An end event can carry a container as well; leaving its name out keeps "end" the same for
      // every outcome.
      if (on && e != UIDragDropItem::Event::End) text += " " + on->gameObject()->name();
      if (e == UIDragDropItem::Event::Drop) text += accepted ? " accepted" : " refused";
      events.push_back(text);
    });
  }
};

// One frame with the pointer moved by (dx, dy) over `under`.
void PointerFrame(TestRuntime& t, GameObject* under, bool down, float dx = 0, float dy = 0) {
  // Hover is set directly, so the objects need not lie under the pointer's coordinates. Two calls
  // in a row with down set are a hold; a following call without it is the release.
  WidgetKit::SetHoveredObject(under);
  Input::SetMouseButton(0, down);
  Input::MoveMouse({dx, dy});
  t.Frames(1);
}

TEST(UIDragDropItemTest, ARefusedDropRestoresTheItemAfterOverAndOutInOrder) {
  TestRuntime t;
  DragScene s;
  PointerFrame(t, s.item, true);
  PointerFrame(t, s.item, true, 2, 0);  // below the threshold: still a press
  EXPECT_FALSE(s.drag->isDragging());
  PointerFrame(t, s.b->gameObject(), true, 30, 0);
  EXPECT_TRUE(s.drag->isDragging());
  // 10 + 2 + 30 = 42: the movement made below the threshold is not lost once the drag starts.
  EXPECT_FLOAT_EQ(s.item->transform()->localPosition().x, 42);
  PointerFrame(t, s.c->gameObject(), true, 30, 0);
  PointerFrame(t, s.c->gameObject(), false);
  // The refusing container still gets its over event, and a drop on it comes without an out event
  // first.
  EXPECT_EQ(s.events, (std::vector<std::string>{"start", "over B", "out B", "over C", "drop C refused", "restore", "end"}));
  EXPECT_EQ(s.item->transform()->parent(), s.slotA->transform());
  EXPECT_FLOAT_EQ(s.item->transform()->localPosition().x, 10);
  EXPECT_FLOAT_EQ(s.item->transform()->localPosition().y, 20);
  EXPECT_FALSE(s.drag->isDragging());
}

TEST(UIDragDropItemTest, ADropOnAnAcceptingContainerMovesTheItem) {
  TestRuntime t;
  DragScene s;
  s.b->gameObject()->transform()->SetPosition({100, 0, 5});
  // The pointer will be over this child, not over B itself, so the container has to be found
  // through the parents.
  GameObject* child = GameObject::Create("B child");
  child->transform()->SetParent(s.b->transform(), false);
  PointerFrame(t, s.item, true);
  PointerFrame(t, child, true, 10, 0);
  PointerFrame(t, child, false);
  EXPECT_EQ(s.events, (std::vector<std::string>{"start", "over B", "drop B accepted", "end"}));
  EXPECT_EQ(s.item->transform()->parent(), s.b->transform());
  // 10 + 10 = 20 in the world, although B stands at x 100; the local x becomes -80.
  EXPECT_FLOAT_EQ(s.item->transform()->position().x, 20);  // world x kept
  // Depth is not kept: the item moves onto B's plane, from world z 0 to 5.
  EXPECT_FLOAT_EQ(s.item->transform()->localPosition().z, 0);
}

TEST(UIDragDropItemTest, ReleasingOverNothingOrWithoutMovingRestores) {
  TestRuntime t;
  DragScene s;
  // A press and release without moving is no drag.
  PointerFrame(t, s.item, true);
  PointerFrame(t, s.item, false);
  EXPECT_TRUE(s.events.empty());
  // A press elsewhere does not arm the item.
  PointerFrame(t, s.b->gameObject(), true);
  PointerFrame(t, s.b->gameObject(), true, 40, 0);
  EXPECT_FALSE(s.drag->isDragging());
  // Releases the button, so that the next frame over the item counts as a new press.
  PointerFrame(t, nullptr, false);
  // Released over no container: back home, no drop.
  PointerFrame(t, s.item, true);
  PointerFrame(t, nullptr, true, 40, 40);
  PointerFrame(t, nullptr, false);
  EXPECT_EQ(s.events, (std::vector<std::string>{"start", "restore", "end"}));
  EXPECT_EQ(s.item->transform()->parent(), s.slotA->transform());
}

TEST(UIDragDropItemTest, CloneOnDragLeavesTheOriginalInPlace) {
  TestRuntime t;
  DragScene s;
  // Set before the press, so the whole drag works on a copy.
  s.drag->cloneOnDrag = true;
  PointerFrame(t, s.item, true);
  PointerFrame(t, s.c->gameObject(), true, 10, 0);
  GameObject* copy = s.drag->draggedObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, s.item);
  PointerFrame(t, s.c->gameObject(), false);
  EXPECT_EQ(s.slotA->transform()->childCount(), 1);  // the refused copy is gone
  EXPECT_FLOAT_EQ(s.item->transform()->localPosition().x, 10);

  PointerFrame(t, s.item, true);
  PointerFrame(t, s.b->gameObject(), true, 10, 0);
  // Fetched while the drag is still on, since the checks after the drop need the copy itself.
  copy = s.drag->draggedObject();
  PointerFrame(t, s.b->gameObject(), false);
  EXPECT_EQ(copy->transform()->parent(), s.b->transform());
  EXPECT_EQ(s.item->transform()->parent(), s.slotA->transform());
  auto* copied = copy->GetComponent<UIDragDropItem>();
  ASSERT_NE(copied, nullptr);
  // Once accepted, the copy is an ordinary item: enabled and no longer marked as a clone.
  EXPECT_FALSE(copied->isClone());
  EXPECT_TRUE(copied->enabled());
}

}  // namespace
