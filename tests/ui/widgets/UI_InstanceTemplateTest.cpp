// Template instances: one copy per enable, on the parent's layer, inactive with `startOff`.
#include "ui/widgets/UI_InstanceTemplate.h"

#include "WidgetTestHost.h"

namespace {

using namespace widgettest;

// Enables, disables and enables a holder again, and follows the copy it spawns under another
// parent.
class UI_InstanceTemplateTest : public WidgetTest {};

TEST_F(UI_InstanceTemplateTest, CopyLivesFromEnableToDisable) {
  for (bool startOff : {false, true}) {
    SCOPED_TRACE(startOff);
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->SetActive(false);
    auto* inst = holder->AddComponent<UI_InstanceTemplate>();
    // The template has a child so that the test can see the layer reaching the whole copy and not
    // just its root.
    Engine::GameObject* tpl = Engine::GameObject::CreateTemplate("Badge");
    ChildObject("Shine", tpl);
    inst->templateObject = tpl;
    Engine::GameObject* parent = Engine::GameObject::Create("Slot");
    parent->SetLayer(5);
    inst->parent = parent->transform();
    inst->startOff = startOff;
    holder->SetActive(true);
    t.Frames(2);
    // A Ref shows when the copy is destroyed, where a plain pointer would dangle after the
    // disable.
    Engine::Ref<Engine::GameObject> copy = inst->spawnedObject();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->activeSelf(), !startOff);
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), 5);
    holder->SetActive(false);
    t.Frames(1);
    EXPECT_FALSE(copy);
    holder->SetActive(true);
    t.Frames(2);
    EXPECT_NE(inst->spawnedObject(), nullptr);
    // One child after the second enable means that the first copy was really removed and not
    // joined by another.
    EXPECT_EQ(parent->transform()->childCount(), 1);
  }
}

}  // namespace
