/*
 * Plays tweens on small objects built in code and checks, after a set number of frames, which
 * value the tween reached or whether one was made at all. Activating an object is what creates its
 * tween, so components are added and set up while the object is inactive and it is switched on
 * last. TweenAnimator keeps its settings on the component, while TweenTarget reads most of them
 * from a TweenData asset. Most tests step 1/16 s per frame and use linear easing where they check
 * a value midway, so the expected numbers are plain fractions of the end value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"
#include "engine/Asset.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/framework/TweenTarget.h"

namespace {

using Engine::GameObject;

// An animator on a new object, set up by `set` before it is enabled.
TweenAnimator* Animator(const std::string& name, const std::function<void(TweenAnimator&)>& set,
                        GameObject* parent = nullptr) {
  // The object has to be inactive until `set` has run, because activating it makes the tween from
  // the settings found at that moment. `set` comes after the linear default and may therefore
  // replace it.
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  // Each object made here carries a widget, which is what the WidgetKit targets act on. Other
  // targets need their component added by `set`.
  go->AddComponent<Engine::UISprite>();
  auto* a = go->AddComponent<TweenAnimator>();
  a->easeType = Engine::Ease::Linear;
  set(*a);
  go->SetActive(true);
  return a;
}

TEST(TweenAnimatorTest, PlayTweensWithIdPlaysExactlyTheActiveAnimatorsOfThatId) {
  TestRuntime t(0.0625);
  GameObject* root = GameObject::Create("Root");
  auto* a = Animator("a", [](TweenAnimator& x) { x.ID = "1"; }, root);
  // Nested below the first animator, so the search has to go deeper than the root's direct
  // children.
  auto* b = Animator("b", [](TweenAnimator& x) { x.ID = "1"; x.duration = 2; x.delay = 0.5f; }, a->gameObject());
  Animator("other", [](TweenAnimator& x) { x.ID = "2"; }, root);
  auto* hidden = Animator("hidden", [](TweenAnimator& x) { x.ID = "1"; }, root);
  // Switched off after its tween was made: it matches the id and has a tween, and is still left
  // out because the object is inactive.
  hidden->gameObject()->SetActive(false);
  const auto played = TweenAnimator::PlayTweensWithID(root, "1", false, true);
  EXPECT_EQ(played, (std::vector<TweenAnimator*>{a, b}));
  EXPECT_TRUE(a->tweener()->IsPlaying());
  // Delay counts towards the length: b takes 0.5 + 2 = 2.5 s, the longest of those played. An
  // empty list gives 0, so callers can wait on the result without checking it.
  EXPECT_FLOAT_EQ(TweenAnimator::GetDurationOfAnimators(played), 2.5f);
  EXPECT_FLOAT_EQ(TweenAnimator::GetDurationOfAnimators({}), 0);
  EXPECT_TRUE(TweenAnimator::PlayTweensWithID(root, "3", false, true).empty());
}

TEST(TweenAnimatorTest, ForwardReplaysACompletedTweenWhilePlayWithoutRestartLeavesItComplete) {
  TestRuntime t(0.0625);
  auto* a = Animator("move", [](TweenAnimator& x) {
    x.vec3Value = {8, 0, 0};
    x.duration = 0.5f;
  });
  EXPECT_FALSE(a->tweener()->IsPlaying());  // made paused without autoPlay
  a->PlayTweenForward();
  // 8 frames of 0.0625 s are exactly the 0.5 s duration.
  t.Frames(8);
  ASSERT_TRUE(a->tweener()->IsComplete());
  // Without a restart a finished tween stays at its end. PlayTweenForward below differs in that it
  // rewinds first.
  a->PlayTween(false, false);
  EXPECT_TRUE(a->tweener()->IsComplete());
  EXPECT_FALSE(a->tweener()->IsPlaying());
  a->PlayTweenForward();
  // 4 frames are half of the duration, so the replay stands at half of 8. A tween left complete
  // would still read 8.
  t.Frames(4);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 4);
}

TEST(TweenAnimatorTest, GivenStartValueMovesTheObjectOnlyWhenAskedTo) {
  // The object sits at 1 and the start value is 5. Giving a start value alone leaves the object at
  // 1 when the tween is made; the second flag is what moves it to 5.
  for (bool setOnCreate : {false, true}) {
    SCOPED_TRACE(setOnCreate);
    TestRuntime t(0.0625);
    auto* a = Animator("start", [&](TweenAnimator& x) {
      x.transform()->SetLocalPosition({1, 1, 1});
      x.giveStartValue = true;
      x.setToStartValueOnCreate = setOnCreate;
      x.vec3ValueStart = {5, 5, 5};
      x.vec3Value = {9, 9, 9};
    });
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, setOnCreate ? 5 : 1);
  }
}

TEST(TweenAnimatorTest, MoveToTransformFollowsTheTargetAtEachPlay) {
  TestRuntime t(0.0625);
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({10, 0, 0});
  auto* a = Animator("follower", [&](TweenAnimator& x) {
    x.animationType = TweenAnimator::AnimationType::MoveToTransform;
    x.moveToTarget = target->transform();
    x.duration = 0.25f;
  });
  // Moved after the tween was made but before it is played. Arriving at 20 and not 10 shows that
  // the end point is read at play time.
  target->transform()->SetPosition({20, 0, 0});
  a->PlayTweenForward();
  t.Frames(4);
  EXPECT_FLOAT_EQ(a->transform()->position().x, 20);
  // A second play has to read the target again. A reused end point would leave the follower at 20.
  target->transform()->SetPosition({-4, 0, 0});
  a->PlayTweenForward();
  t.Frames(4);
  EXPECT_FLOAT_EQ(a->transform()->position().x, -4);
}

TEST(TweenAnimatorTest, KindsWithoutATargetMakeNoTween) {
  TestRuntime t;
  // Alpha kinds look at the fade target and colour kinds at the colour target, the other field
  // being ignored. A canvas group has an alpha but no colour, so the second row makes nothing.
  struct Case {
    TweenAnimator::AnimationType type;
    TweenAnimator::ColorTarget fade, colour;
    bool makes;
  } cases[] = {
      {TweenAnimator::AnimationType::Alpha_Auto, TweenAnimator::ColorTarget::None, TweenAnimator::ColorTarget::None, false},
      {TweenAnimator::AnimationType::Color_Auto, TweenAnimator::ColorTarget::None, TweenAnimator::ColorTarget::CanvasGroup, false},
      {TweenAnimator::AnimationType::Alpha_Auto, TweenAnimator::ColorTarget::WidgetKit, TweenAnimator::ColorTarget::None, true},
      {TweenAnimator::AnimationType::Color_Auto, TweenAnimator::ColorTarget::None, TweenAnimator::ColorTarget::WidgetKit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto* a = Animator("kind", [&](TweenAnimator& x) {
      x.animationType = c.type;
      x.fadeTarget = c.fade;
      x.colorTarget = c.colour;
    });
    EXPECT_EQ(static_cast<bool>(a->tweener()), c.makes);
    a->PlayTweenForward();  // without a tween: nothing
  }
}

// Alpha, colour and texture-offset kinds on renderers: the mesh renderer's shared material or its
// own copy (with a named colour property for the manual kinds), the sprite renderer's colour.
TEST(TweenAnimatorTest, RendererTargetsDriveTheMaterialOrTheSpriteColour) {
  TestRuntime t(0.0625);
  using Type = TweenAnimator::AnimationType;
  using Target = TweenAnimator::ColorTarget;
  const Engine::Color white{1, 1, 1, 1};
  const Engine::Color teal{0, 0.5f, 0.5f, 1};
  // One material is shared by the mesh cases below, which makes it visible whether a tween wrote
  // to it or to a renderer's copy.
  Engine::Material* shared = Engine::Asset::Make<Engine::Material>(nullptr);
  auto withRenderer = [&](TweenAnimator& x) {
    x.gameObject()->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(shared);
    x.duration = 0.25f;
  };
  // Tweens on the shared material change it in place, and the fade leaves its alpha at 0.25. Each
  // mesh case therefore starts from white and a zero offset again.
  auto resetShared = [&] {
    shared->SetColor(white);
    shared->SetColor("_TintColor", white);
    shared->SetMainTextureOffset({0, 0});
  };

  resetShared();
  // Leaves the shared-material setting at its default, and the tween then writes to the material
  // itself.
  auto* fade = Animator("fade", [&](TweenAnimator& x) {
    withRenderer(x);
    x.animationType = Type::Alpha_Auto;
    x.fadeTarget = Target::Mesh;
    x.floatValue = 0.25f;
    x.autoPlay = true;
  });
  ASSERT_TRUE(fade->tweener());
  t.Frames(4);
  EXPECT_FLOAT_EQ(shared->color().a, 0.25f) << "the shared material";

  resetShared();
  auto* tint = Animator("tint", [&](TweenAnimator& x) {
    withRenderer(x);
    x.animationType = Type::Alpha_Manual;
    x.fadeTarget = Target::Mesh;
    // With sharing off the tween must write to the renderer's copy. The named property takes the
    // fade instead of the main colour, so on the copy only "_TintColor" loses its alpha, and the
    // shared material keeps both at 1.
    x.extraUseSharedMaterial = false;
    x.extraPropertyName = "_TintColor";
    x.floatValue = 0;
    x.autoPlay = true;
  });
  t.Frames(4);
  Engine::Material* own = tint->GetComponent<Engine::MeshRenderer>()->material();
  EXPECT_NE(own, shared);
  EXPECT_FLOAT_EQ(own->GetColor("_TintColor").a, 0) << "the renderer's own copy, named property";
  EXPECT_FLOAT_EQ(own->color().a, 1);
  EXPECT_FLOAT_EQ(shared->GetColor("_TintColor").a, 1);

  resetShared();
  Animator("offset", [&](TweenAnimator& x) {
    withRenderer(x);
    x.animationType = Type::TextureOffset;
    // A texture offset has no target field of its own and uses the fade target. Only x and y of
    // the value count, so the 9 has no effect.
    x.fadeTarget = Target::Mesh;
    x.vec3Value = {0.5f, 0.25f, 9};
    x.autoPlay = true;
  });
  t.Frames(4);
  EXPECT_FLOAT_EQ(shared->mainTextureOffset().x, 0.5f);
  EXPECT_FLOAT_EQ(shared->mainTextureOffset().y, 0.25f);

  // The sprite renderer keeps its colour itself, so no material takes part here. After 0.25 s red
  // has gone to 0 and green to 0.5.
  auto* sprite = Animator("sprite", [&](TweenAnimator& x) {
    x.gameObject()->AddComponent<Engine::SpriteRenderer>();
    x.animationType = Type::Color_Auto;
    x.colorTarget = Target::Sprite;
    x.colorValue = teal;
    x.duration = 0.25f;
    x.autoPlay = true;
  });
  t.Frames(4);
  const Engine::Color got = sprite->GetComponent<Engine::SpriteRenderer>()->color();
  EXPECT_FLOAT_EQ(got.g, 0.5f);
  EXPECT_FLOAT_EQ(got.r, 0);

  // No tween: a target without its renderer, the canvas kinds, a texture offset off a mesh.
  struct Case {
    // These objects carry only the widget added by Animator. The image and text rows make no tween
    // here for want of such a component; the canvas test further down adds one, and the same kinds
    // then work.
    const char* name;
    Type type;
    Target fade, colour;
  } none[] = {{"no renderer", Type::Alpha_Auto, Target::Mesh, Target::None},
              {"no sprite", Type::Color_Auto, Target::None, Target::Sprite},
              {"image", Type::Alpha_Auto, Target::Image, Target::None},
              {"text", Type::Color_Auto, Target::None, Target::Text},
              {"offset of a sprite", Type::TextureOffset, Target::Sprite, Target::None}};
  for (const Case& c : none) {
    SCOPED_TRACE(c.name);
    auto* a = Animator(c.name, [&](TweenAnimator& x) {
      x.animationType = c.type;
      x.fadeTarget = c.fade;
      x.colorTarget = c.colour;
    });
    EXPECT_FALSE(a->tweener());
  }
}

TEST(TweenAnimatorTest, RockStartsOnTheChosenSideAndEndsUpright) {
  TestRuntime t(0.0625);
  GameObject* go = GameObject::Create("Bell");
  // With the last argument true, an angle of -20 starts the object at +20. It is placed there by
  // the call itself, before any frame runs.
  auto seq = TweenShortcutsAddon::DoRock(go->transform(), -20, 0.75f, true);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 20, 1e-3);
  t.Frames(8);  // two thirds: at the other side
  // The angle may be read as 340 instead of -20. The remainder by 360 brings it into -180 to 180,
  // so both readings compare equal.
  EXPECT_NEAR(std::remainder(go->transform()->localEulerAngles().z, 360.0f), -20, 1e-2);
  // 12 frames in all are 0.75 s, the full duration. The sequence is then upright and no longer
  // active, so a kept pointer to it can't be replayed as it stands.
  t.Frames(4);
  EXPECT_NEAR(std::remainder(go->transform()->localEulerAngles().z, 360.0f), 0, 1e-2);
  EXPECT_FALSE(seq->IsActive());

  // Null targets are handled in two ways: the rock returns an empty sequence of length 0, while
  // the fade returns null. Only the first can be chained on without a check.
  auto empty = TweenShortcutsAddon::DoRock(nullptr, 10, 1, false);
  EXPECT_EQ(empty->Duration(), 0);
  EXPECT_EQ(TweenShortcutsAddon::DOFade(nullptr, 1, 1), nullptr);
  EXPECT_TRUE(t.log().Contains("Transform target is NULL"));
}

TEST(TweenAnimatorTest, FadeAndColourShortcutsDriveTheWidget) {
  TestRuntime t(0.0625);
  auto* sprite = GameObject::Create("Sprite")->AddComponent<Engine::UISprite>();
  TweenShortcutsAddon::DOFade(sprite, 0, 0.5f)->SetEase(Engine::Ease::Linear);
  // A quarter of a second is half of the fade, so alpha is halfway from 1 to 0.
  t.Frames(4);
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.5f);
  // The fade still has 0.25 s to run when this starts, so both drive the sprite at once. The final
  // colour has the alpha of 1 given here and not the fade's 0.
  TweenShortcutsAddon::DOColor(sprite, {0, 0, 0, 1}, 0.25f)->SetEase(Engine::Ease::Linear);
  t.Frames(4);
  EXPECT_EQ(sprite->color, (Engine::Color{0, 0, 0, 1}));
}

}  // namespace

namespace {

// Canvas kinds: a graphic's and a text's colour or alpha, a group's alpha, the rectangle's
// anchored position (with the local depth) and size delta; each ends on its value.
TEST(TweenAnimatorTest, CanvasTargetsDriveGraphicsTextsGroupsAndRectangles) {
  TestRuntime t(0.0625);
  using Type = TweenAnimator::AnimationType;
  using Target = TweenAnimator::ColorTarget;
  // Names the component a case's object gets before activation; None leaves it with the rectangle
  // only.
  enum class Part { Image, Text, Group, None };
  struct Case {
    const char* name;
    Type type;
    Target fade, colour;
    Part part;
    std::function<void(GameObject*)> check;
  };
  const Engine::Color red{1, 0, 0, 1};
  const Case cases[] = {
      {"image alpha", Type::Alpha_Auto, Target::Image, Target::None, Part::Image,
       [](GameObject* go) { EXPECT_EQ(go->GetComponent<Engine::Image>()->color, (Engine::Color{1, 1, 1, 0.25f})); }},
      {"text alpha", Type::Alpha_Auto, Target::Text, Target::None, Part::Text,
       [](GameObject* go) { EXPECT_EQ(go->GetComponent<Engine::Text>()->color, (Engine::Color{1, 1, 1, 0.25f})); }},
      {"group alpha", Type::Alpha_Auto, Target::CanvasGroup, Target::None, Part::Group,
       [](GameObject* go) { EXPECT_FLOAT_EQ(go->GetComponent<Engine::CanvasGroup>()->alpha, 0.25f); }},
      {"image colour", Type::Color_Auto, Target::None, Target::Image, Part::Image,
       [red](GameObject* go) { EXPECT_EQ(go->GetComponent<Engine::Image>()->color, red); }},
      {"text colour", Type::Color_Auto, Target::None, Target::Text, Part::Text,
       [red](GameObject* go) { EXPECT_EQ(go->GetComponent<Engine::Text>()->color, red); }},
      {"a text is a graphic too", Type::Color_Auto, Target::None, Target::Image, Part::Text,
       [red](GameObject* go) { EXPECT_EQ(go->GetComponent<Engine::Text>()->color, red); }},
      {"anchored position", Type::MoveAnchoredPosition, Target::None, Target::None, Part::None,
       [](GameObject* go) {
         EXPECT_EQ(go->GetComponent<Engine::RectTransform>()->anchoredPosition(), (Engine::Vector2{30, 40}));
         EXPECT_FLOAT_EQ(go->transform()->localPosition().z, -5);
       }},
      {"size delta", Type::SizeDelta, Target::None, Target::None, Part::None,
       [](GameObject* go) { EXPECT_EQ(go->GetComponent<Engine::RectTransform>()->sizeDelta(), (Engine::Vector2{120, 60})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* a = Animator("canvas", [&](TweenAnimator& x) {
      // A known size of 10 by 10 differs from the 120 by 60 of the size case, so a tween that did
      // nothing can't pass.
      Engine::EnsureRectTransform(x.gameObject())->SetSizeDelta({10, 10});
      if (c.part == Part::Image) x.gameObject()->AddComponent<Engine::Image>();
      if (c.part == Part::Text) x.gameObject()->AddComponent<Engine::Text>();
      if (c.part == Part::Group) x.gameObject()->AddComponent<Engine::CanvasGroup>();
      x.animationType = c.type;
      x.fadeTarget = c.fade;
      x.colorTarget = c.colour;
      x.floatValue = 0.25f;
      x.colorValue = red;
      // For the anchored position, x and y go to the rectangle and z to the local depth, giving
      // (30, 40) and -5. For the size delta z has no use, hence the odd 9 on the next line.
      x.vec3Value = {30, 40, -5};
      if (c.type == Type::SizeDelta) x.vec3Value = {120, 60, 9};
      x.duration = 0.25f;
    });
    ASSERT_TRUE(a->tweener());
    a->PlayTweenForward();
    // One frame more than the 4 that 0.25 s needs, so the checks see the end value whatever the
    // easing.
    t.Frames(5);
    c.check(a->gameObject());
  }
  // A missing graphic makes none; a group has no colour.
  for (const auto& [fade, colour] : {std::pair{Target::Image, Target::None}, std::pair{Target::None, Target::CanvasGroup}}) {
    auto* a = Animator("bare", [&](TweenAnimator& x) {
      // The group is there in both cases. The first still fails because an image target needs a
      // graphic, and the second because a group offers only alpha.
      x.gameObject()->AddComponent<Engine::CanvasGroup>();
      // Picks the kind from whichever target is set, so each pair tests the field that its kind
      // reads.
      x.animationType = fade == Target::None ? Type::Color_Auto : Type::Alpha_Auto;
      x.fadeTarget = fade;
      x.colorTarget = colour;
    });
    EXPECT_FALSE(a->tweener());
  }
}

TEST(TweenAnimatorTest, GivenStartOfARectangleIsPutBackUnlessKept) {
  TestRuntime t(0.0625);
  // Making the tween with a start value must not leave a trace unless asked to: without the flag
  // the rectangle is back at 10 by 10, and with it the start size of 50 by 20 stays.
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    auto* a = Animator("rect", [&](TweenAnimator& x) {
      Engine::EnsureRectTransform(x.gameObject())->SetSizeDelta({10, 10});
      x.animationType = TweenAnimator::AnimationType::SizeDelta;
      x.vec3Value = {100, 100, 0};
      x.giveStartValue = true;
      x.vec3ValueStart = {50, 20, 0};
      x.setToStartValueOnCreate = keep;
    });
    ASSERT_TRUE(a->tweener());
    EXPECT_EQ(a->GetComponent<Engine::RectTransform>()->sizeDelta(), keep ? (Engine::Vector2{50, 20}) : (Engine::Vector2{10, 10}));
  }
}

TEST(TweenTargetTest, AppliesItsStoredSettingsAndAlwaysReplaysFromTheStart) {
  TestRuntime t(0.0625);
  auto* data = Engine::Asset::Make<TweenData>();
  data->vec3Value = {0, 8, 0};
  data->duration = 0.5f;
  data->easeType = Engine::Ease::Linear;
  GameObject* go = GameObject::Create("Target");
  go->SetActive(false);
  auto* target = go->AddComponent<TweenTarget>();
  // The movement, duration and easing come from the asset, while the id and the completion
  // callback belong to the component. All must be set before the object is activated.
  target->_tweenData = data;
  target->ID = "lift";
  int completed = 0;
  target->OnCompleteCallback.Add([&] { ++completed; });
  go->SetActive(true);
  ASSERT_TRUE(target->Tweener());
  // The component's id is passed on to the tween, so it can be found in the library, and only one
  // tween was made for it.
  EXPECT_EQ(Engine::TweenLibrary::TweensById(Engine::TweenId("lift")).size(), 1u);
  EXPECT_FALSE(target->Tweener()->IsPlaying());
  target->PlayTweenForward();
  t.Frames(4);
  // The first run has reached 4 of 8. Because this call rewinds, 4 more frames give 4 again;
  // carrying on would have given 8.
  target->PlayTweenForward();  // playing: rewound and played again
  t.Frames(4);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 4);
  t.Frames(4);
  // The interrupted first run does not count as complete. Only the second, which got its full 8
  // frames, calls back.
  EXPECT_EQ(completed, 1);

  GameObject* bare = GameObject::Create("NoData");
  bare->SetActive(false);
  auto* missing = bare->AddComponent<TweenTarget>();
  bare->SetActive(true);
  // Without data the component switches itself off on activation and logs the object's name, so
  // the fault can be traced to the object.
  EXPECT_FALSE(missing->enabled());
  EXPECT_TRUE(t.log().Contains("Missing Tween Data!!! NoData"));
}

TEST(TweenTargetTest, StoredCanvasKindsActOnTheTargetsRectangleAndGroup) {
  TestRuntime t(0.0625);
  // The kind comes from the data asset, but the fade target is set on the component, so one asset
  // can serve objects that fade different things.
  struct Case {
    TweenData::AnimationType type;
    TweenTarget::ColorTarget fade;
  };
  const Case cases[] = {{TweenData::AnimationType::MoveAnchoredPosition, TweenTarget::ColorTarget::None},
                        {TweenData::AnimationType::Alpha_Auto, TweenTarget::ColorTarget::CanvasGroup}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto* data = Engine::Asset::Make<TweenData>();
    data->animationType = c.type;
    // Both end values are filled in for each case, and the kind decides which of them is used.
    data->vec3Value = {6, -6, 0};
    data->floatValue = 0.5f;
    data->duration = 0.25f;
    data->autoPlay = true;
    GameObject* go = GameObject::Create("Panel");
    go->SetActive(false);
    Engine::EnsureRectTransform(go);
    // Added in both cases, so the move case also runs on an object that has a group.
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    auto* target = go->AddComponent<TweenTarget>();
    target->_tweenData = data;
    target->fadeTarget = c.fade;
    go->SetActive(true);
    ASSERT_TRUE(target->Tweener());
    // 5 frames cover the 0.25 s with one to spare, so only the end value matters and not the
    // easing left at its default.
    t.Frames(5);
    if (c.type == TweenData::AnimationType::MoveAnchoredPosition)
      EXPECT_EQ(go->GetComponent<Engine::RectTransform>()->anchoredPosition(), (Engine::Vector2{6, -6}));
    else
      EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  }
}

TEST(TweenTargetTest, ColourOfAMeshTakesTheRenderersOwnMaterial) {
  TestRuntime t(0.0625);
  auto* data = Engine::Asset::Make<TweenData>();
  data->animationType = TweenData::AnimationType::Color_Auto;
  data->colorValue = {1, 0, 0, 1};
  data->duration = 0.25f;
  data->easeType = Engine::Ease::Linear;
  data->autoPlay = true;
  Engine::Material* shared = Engine::Asset::Make<Engine::Material>(nullptr);
  // White gives green a value of 1 to lose, which tells the tinted copy (0) from the untouched
  // original (1).
  shared->SetColor({1, 1, 1, 1});
  GameObject* go = GameObject::Create("Tinted");
  go->SetActive(false);
  auto* renderer = go->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterial(shared);
  auto* target = go->AddComponent<TweenTarget>();
  target->_tweenData = data;
  target->colorTarget = TweenTarget::ColorTarget::Mesh;
  go->SetActive(true);
  ASSERT_TRUE(target->Tweener());
  t.Frames(4);
  // TweenTarget colours the renderer's own copy without being told to, unlike TweenAnimator, whose
  // mesh fade goes to the shared material by default. Other renderers using the shared material
  // keep their look.
  EXPECT_FLOAT_EQ(renderer->material()->color().g, 0);
  EXPECT_FLOAT_EQ(shared->color().g, 1);
}

}  // namespace
