/*
 * Exercises the button, image, toggle slider, size fitter and directional selection by calling
 * them directly, with no pointer input from a device. Small helpers make the objects, and
 * listeners or a sound watcher write down what happened, so that most checks compare a whole list
 * and also catch extra or misplaced events. Time moves just through t.Frames, which makes
 * cooldowns, long presses and slides repeatable. The sound watcher and the button cooldown are
 * shared across objects, so they need resetting between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/CanvasLayout.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "ui/framework/OVControls.h"

namespace {

using Engine::PointerEventData;
using Engine::PointerEventKind;

// Makes a root object with the given size; the position matters to the selection test, which ranks
// objects by where they stand.
Engine::RectTransform* Rect(const char* name, Engine::Vector2 size, Engine::Vector3 position = {0, 0, 0}) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetLocalPosition(position);
  Engine::RectTransform* r = go->AddComponent<Engine::RectTransform>();
  r->SetSizeDelta(size);
  return r;
}

// Records the interface sounds asked for while it lives.
struct SoundLog {
  // The static watcher keeps a pointer to this object, so a log must stay where it was made. A
  // second log would take over the watcher, so use one at a time.
  SoundLog() {
    CoreAudioManager::playWatcher = [this](const std::string& call) { calls.push_back(call); };
  }
  // Without this, a sound played after the test would be written into a destroyed list.
  ~SoundLog() { CoreAudioManager::playWatcher = nullptr; }
  std::vector<std::string> calls;
};

// The object's name is what the log shows after "PlayUISound", so give each source a distinct one.
CoreAudioSource* Sound(const char* name) { return Engine::GameObject::Create(name)->AddComponent<CoreAudioSource>(); }

// Frames of 1/20 s.
class OVButtonTest : public ::testing::Test {
 protected:
  // The press cooldown is shared between buttons, so the static button state is reset before a
  // test makes its own.
  OVButtonTest() : t(0.05) { OVButton::FastPlayModeReset(); }
  // Each listener adds to one common list, so the tests can check order across buttons. The name
  // is captured as a pointer and must outlive the button; the callers pass string literals.
  OVButton* MakeButton(const char* name) {
    auto* b = Rect(name, {10, 10})->gameObject()->AddComponent<OVButton>();
    b->onClick.Add([this, name] { events.push_back(std::string("click ") + name); });
    b->_onLongPress.Add([this] { events.push_back("long"); });
    b->_onLongPressCancel.Add([this] { events.push_back("cancel"); });
    b->_onLongPressEnd.Add([this] { events.push_back("end"); });
    // Counted apart from events, so the exact lists do not depend on how many stay calls a hold
    // produces.
    b->_onLongPressStay.Add([this] { ++stays; });
    return b;
  }
  // Hands the event straight to the button. Nothing derives a click from a press and release here,
  // so a test sends Down, Up and Click itself, in that order.
  static void Send(OVButton* b, PointerEventKind kind) {
    PointerEventData data;
    b->OnPointerEvent(kind, data);
  }
  TestRuntime t;
  std::vector<std::string> events;
  int stays = 0;
};

TEST_F(OVButtonTest, CooldownIsSharedByAllButtonsUnlessExempt) {
  struct Case {
    int framesApart;
    bool exempt;
    std::vector<std::string> want;
  };
  // At 0.05 s a frame, the second click comes 0.2 s after the first and is dropped, or 0.3 s after
  // and is accepted. The exempt button accepts a click after just 0.05 s, although another button
  // has started the cooldown.
  const Case cases[] = {
      {4, false, {"click a"}},
      {6, false, {"click a", "click b"}},
      {1, true, {"click a", "click b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesApart);
    events.clear();
    t.Frames(10);  // past any earlier cooldown
    OVButton* a = MakeButton("a");
    OVButton* b = MakeButton("b");
    b->_ignorePressCooldown = c.exempt;
    Send(a, PointerEventKind::Click);
    t.Frames(c.framesApart);
    Send(b, PointerEventKind::Click);
    EXPECT_EQ(events, c.want);
  }
}

TEST_F(OVButtonTest, LongPressSwallowsTheClickAndAShortPressCancels) {
  t.Frames(10);
  OVButton* b = MakeButton("b");
  Send(b, PointerEventKind::Down);
  t.Frames(12);  // 0.6 s
  EXPECT_EQ(events, std::vector<std::string>{"long"});
  EXPECT_GE(stays, 1);
  // Releasing after a long press reports "end", and the click that follows the release is
  // swallowed.
  Send(b, PointerEventKind::Up);
  Send(b, PointerEventKind::Click);
  EXPECT_EQ(events, (std::vector<std::string>{"long", "end"}));

  events.clear();
  t.Frames(10);
  Send(b, PointerEventKind::Down);
  // Held for 0.3 s, the press is too short for "long" but was begun, so the release reports
  // "cancel" and the click still counts.
  t.Frames(6);  // 0.3 s
  Send(b, PointerEventKind::Up);
  Send(b, PointerEventKind::Click);
  // Waits well past the long-press time after the release, so a timer still running would add a
  // late "long" to the list.
  t.Frames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"cancel", "click b"}));
}

TEST_F(OVButtonTest, OnlyAcceptedClicksPlayTheClickSound) {
  SoundLog sounds;
  t.Frames(10);
  OVButton* a = MakeButton("a");
  a->_clickSound = Sound("click");
  OVButton* silent = MakeButton("silent");
  Send(a, PointerEventKind::Click);
  Send(a, PointerEventKind::Click);  // inside the cooldown: ignored
  t.Frames(10);
  Send(silent, PointerEventKind::Click);  // no sound set
  t.Frames(10);
  Send(a, PointerEventKind::Down);
  t.Frames(12);
  Send(a, PointerEventKind::Up);
  Send(a, PointerEventKind::Click);  // ends a long press: no click, no sound
  EXPECT_EQ(events, (std::vector<std::string>{"click a", "click silent", "long", "end"}));
  EXPECT_EQ(sounds.calls, std::vector<std::string>{"PlayUISound click"});
  // The sound source sits on an object outside the button, so the copy must point to the same
  // source and not to a clone or to nothing.
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*a->gameObject());
  EXPECT_EQ(copy->GetComponent<OVButton>()->_clickSound.get(), a->_clickSound.get()) << "a copy keeps the sound";
}

TEST(OVImageTest, PixelsPerUnitSettersRebuildOnlyOnChange) {
  TestRuntime t;
  auto* image = Rect("img", {10, 10})->gameObject()->AddComponent<OVImage>();
  const int before = image->geometryRebuilds();
  // These calls repeat the default values, an override of 100 that is switched off, and so must
  // not cost a rebuild.
  image->SetOverridePixelsPerUnit(100);
  image->SetUseOverridePixelsPerUnit(false);
  EXPECT_EQ(image->geometryRebuilds(), before);
  // Two real changes make two rebuilds, the first of them while the override is still switched
  // off. The result of 0.5 is the override of 50 over 100 reference pixels per unit.
  image->SetOverridePixelsPerUnit(50);
  image->SetUseOverridePixelsPerUnit(true);
  EXPECT_EQ(image->geometryRebuilds(), before + 2);
  EXPECT_FLOAT_EQ(image->pixelsPerUnit(), 0.5f);
}

TEST(OVImageTest, BundledImageWithAnUnknownDefIsLoggedAndDrawsNothing) {
  TestRuntime t;
  Engine::GameObject* go = Engine::GameObject::Create("img");
  // Kept inactive while the fields are set, because the image asks for its picture when it wakes
  // and would otherwise do so with the defaults.
  go->SetActive(false);
  auto* image = go->AddComponent<OVImage>();
  image->m_UseBundledImage = true;
  image->m_BundledImageDefID = "424242";
  int started = 0;
  image->m_OnLoadingStarted.Add([&] { ++started; });
  go->SetActive(true);  // wakes: asks for the picture
  EXPECT_EQ(t.log().Count("Unable to load Bundled Image! Could not find ImageDef"), 1u);
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(image->producesGeometry()) << "waits for a bundle picture without a sprite";
  // The flag is read at the time of the question: clearing it lets the image draw again without
  // another wake.
  image->m_UseBundledImage = false;
  EXPECT_TRUE(image->producesGeometry());

  Engine::GameObject* plain = Engine::GameObject::Create("plain");
  plain->SetActive(false);
  plain->AddComponent<OVImage>()->m_BundledImageDefID = "424242";  // not asked to use it
  plain->SetActive(true);
  // The count covers the whole test, so still 1 means that the plain image added no message of its
  // own.
  EXPECT_EQ(t.log().Count("Unable to load Bundled Image! Could not find ImageDef"), 1u);
}

TEST(OVToggleSliderTest, SetWhileDisabledShowsTheHandleAtOnceOnEnable) {
  TestRuntime t;
  Engine::RectTransform* track = Rect("track", {100, 20});
  Engine::RectTransform* handle = Rect("handle", {20, 20});
  handle->transform()->SetParent(track->transform(), false);
  // The track is inactive before the slider is added, so the value changes while the slider has
  // never been enabled.
  track->gameObject()->SetActive(false);
  auto* slider = track->gameObject()->AddComponent<OVToggleSlider>();
  slider->m_HandleRect = handle;
  int callbacks = 0;
  slider->onValueChanged.Add([&](bool) { ++callbacks; });
  // The listener is told at once even though the slider is inactive; the handle catches up on
  // enabling, with no frame run in between.
  slider->Set(true);
  EXPECT_EQ(callbacks, 1);
  slider->Set(true);
  EXPECT_EQ(callbacks, 1) << "the current value sends nothing";
  track->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 1);
  EXPECT_FLOAT_EQ(handle->anchorMax().x, 1);
  // The second argument of false keeps the listener quiet, which is why the count is still 1 at
  // the end. The handle is still at 1 right after the call because the slide needs frames to move
  // it.
  slider->Set(false, false);  // animated over 0.25 s
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 1);
  t.Frames(30);
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 0);
  EXPECT_EQ(callbacks, 1);
}

TEST(OVToggleSliderTest, OnlyAUserToggleWithTheMainButtonPlaysItsSound) {
  TestRuntime t;
  SoundLog sounds;
  auto* slider = Rect("track", {100, 20})->gameObject()->AddComponent<OVToggleSlider>();
  slider->m_ToggleSound = Sound("toggle");
  // A default event carries the main button, so this click turns the slider on and plays the
  // sound.
  PointerEventData left;
  slider->OnPointerClick(left);
  PointerEventData right;
  right.button = Engine::PointerButton::Right;
  slider->OnPointerClick(right);
  // Turning it off from code is silent. It also leaves the slider off, so the click on the
  // non-interactable slider below would show up as a change to on.
  slider->Set(false);
  EXPECT_FALSE(slider->isOn());
  EXPECT_EQ(sounds.calls, std::vector<std::string>{"PlayUISound toggle"});
  slider->interactable = false;
  slider->OnPointerClick(left);
  EXPECT_FALSE(slider->isOn());
  EXPECT_EQ(sounds.calls.size(), 1u);
}

TEST(OVContentSizeFitterTest, LimitsWrapTheMeasuredSize) {
  TestRuntime t;
  struct Case {
    float preferred, min, max, want;
  };
  // Columns are preferred, minimum, maximum and expected width. In the third row the limits
  // contradict each other and the minimum wins: 80 is cut to 60, then raised to 100.
  const Case cases[] = {{30, 50, 1000, 50}, {300, 0, 120, 120}, {80, 100, 60, 100}, {70, 0, 1000, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preferred);
    Engine::RectTransform* r = Rect("fit", {0, 0});
    r->gameObject()->AddComponent<Engine::LayoutElement>()->preferredWidth = c.preferred;
    auto* fitter = r->gameObject()->AddComponent<OVContentSizeFitter>();
    fitter->horizontalFit = Engine::FitMode::PreferredSize;
    fitter->m_MinWidth = c.min;
    fitter->m_MaxWidth = c.max;
    // The width is read with no frame in between, so this fitter must apply the size within the
    // layout pass itself.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    EXPECT_FLOAT_EQ(r->rect().width, c.want);
  }
}

TEST(SelectableExtensionsTest, NothingInFrontPicksTheBestBehind) {
  TestRuntime t;
  auto* from = Rect("from", {10, 10})->gameObject()->AddComponent<Engine::Selectable>();
  auto* nearLeft = Rect("nearLeft", {10, 10}, {-30, 0, 0})->gameObject()->AddComponent<Engine::Selectable>();
  auto* farLeft = Rect("farLeft", {10, 10}, {-90, 0, 0})->gameObject()->AddComponent<Engine::Selectable>();
  auto* up = Rect("up", {10, 10}, {0, 40, 0})->gameObject()->AddComponent<Engine::Selectable>();
  const std::vector<Engine::Selectable*> behind = {farLeft, nearLeft};
  // Behind, the score dot / |v|² is −1/distance: the farther candidate scores higher.
  EXPECT_EQ(SelectableExtensions::FindSelectableOnRightFromCandidates(from, behind), farLeft);
  // Leftwards both candidates lie in front and the score turns positive: by their positions about
  // 1/30 for the near one and 1/90 for the far one, so the nearer wins although it comes second in
  // the list.
  EXPECT_EQ(SelectableExtensions::FindSelectableOnLeftFromCandidates(from, behind), nearLeft);
  // An object straight to the left has no upward part and scores about 0, so the one above wins.
  EXPECT_EQ(SelectableExtensions::FindSelectableOnUpFromCandidates(from, {nearLeft, up}), up);
  // A candidate that is not interactable, or whose navigation mode is None, is passed over even
  // when it is the sole choice, and the result is then null.
  up->interactable = false;
  EXPECT_EQ(SelectableExtensions::FindSelectableOnUpFromCandidates(from, {up}), nullptr);
  nearLeft->navigation.mode = Engine::Navigation::Mode::None;
  EXPECT_EQ(SelectableExtensions::FindSelectableOnLeftFromCandidates(from, {nearLeft}), nullptr);
}

}  // namespace
