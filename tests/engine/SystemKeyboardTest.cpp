/*
 * Follows a text field and the system keyboard through focus, typing, Done, Cancel and loss of
 * focus. Activating the field opens the keyboard with the field's text. What is typed or pressed
 * then reaches the field in the next frame, which is why the tests step a frame after each such
 * call. Deactivating the field's object closes the keyboard at once.
 */
#include "engine/SystemKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "support/TestRuntime.h"

namespace {

using Engine::InputField;
using Engine::SystemKeyboard;
using Status = SystemKeyboard::Status;

struct FieldEvents {
  std::vector<std::string> changed;
  std::vector<std::string> ended;
  // The handlers hold a pointer to this struct, so it must stay in place, neither moved nor
  // destroyed, while the field can still raise events.
  void Watch(InputField& f) {
    f.onValueChanged.Add([this](const std::string& s) { changed.push_back(s); });
    f.onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
  }
};

TEST(SystemKeyboardTest, OpensOnFocusTakesTypedTextAndDoneThenReportsDoneAndCloses) {
  TestRuntime t;
  auto* field = Engine::GameObject::Create("Chat")->AddComponent<InputField>();
  FieldEvents events;
  events.Watch(*field);
  t.Frames(1);
  EXPECT_FALSE(SystemKeyboard::visible());
  // An area set while the keyboard is hidden is remembered; the same 1080 x 420 is reported once
  // it opens.
  SystemKeyboard::SetArea(Engine::Rect(0, 0, 1080, 420));
  EXPECT_EQ(SystemKeyboard::area().height, 0);  // hidden: covers nothing

  field->ActivateInputField();
  EXPECT_TRUE(SystemKeyboard::visible());
  EXPECT_EQ(SystemKeyboard::status(), Status::Visible);
  EXPECT_EQ(SystemKeyboard::area().height, 420);
  EXPECT_EQ(SystemKeyboard::area().width, 1080);
  SystemKeyboard::TypeText("abc");
  t.Frames(1);
  EXPECT_EQ(field->text(), "abc");
  EXPECT_TRUE(field->isFocused());
  SystemKeyboard::PressDone();
  t.Frames(1);
  EXPECT_EQ(SystemKeyboard::status(), Status::Done);
  EXPECT_FALSE(SystemKeyboard::visible());
  EXPECT_EQ(SystemKeyboard::area().height, 0);
  EXPECT_FALSE(field->isFocused());
  // Three characters typed in one call arrive as one change, and Done ends the edit once.
  EXPECT_EQ(events.changed, std::vector<std::string>{"abc"});
  EXPECT_EQ(events.ended, std::vector<std::string>{"abc"});
  EXPECT_EQ(SystemKeyboard::openCount(), 1);
}

TEST(SystemKeyboardTest, CancelPutsBackTheTextAndLosingFocusClosesTheKeyboard) {
  TestRuntime t;
  auto* field = Engine::GameObject::Create("Name")->AddComponent<InputField>();
  // Set before Watch, so this text does not appear among the recorded changes.
  field->SetText("Brightmoss");
  FieldEvents events;
  events.Watch(*field);
  field->ActivateInputField();
  EXPECT_EQ(SystemKeyboard::text(), "Brightmoss");
  SystemKeyboard::TypeText("!!");
  t.Frames(1);
  SystemKeyboard::PressCancel();
  t.Frames(1);
  EXPECT_EQ(SystemKeyboard::status(), Status::Canceled);
  EXPECT_EQ(field->text(), "Brightmoss");
  // Cancel restores the old text, and that restoring counts as a change too; the end event then
  // carries the restored text.
  EXPECT_EQ(events.changed, (std::vector<std::string>{"Brightmoss!!", "Brightmoss"}));
  EXPECT_EQ(events.ended, std::vector<std::string>{"Brightmoss"});

  field->ActivateInputField();
  field->gameObject()->SetActive(false);
  EXPECT_FALSE(SystemKeyboard::visible());
  EXPECT_EQ(SystemKeyboard::status(), Status::LostFocus);
  // The keyboard is closed, so its text stays what the second activation loaded from the field.
  SystemKeyboard::TypeText("ignored while hidden");
  EXPECT_EQ(SystemKeyboard::text(), "Brightmoss");
}

}  // namespace
