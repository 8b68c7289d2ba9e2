// The game's shared helpers: activation without needless calls, hierarchy walks and clean-up,
// widget sizing, the model fit, number and duration texts (checked against the runtime's own
// answers), ranges and the exact draw counts of the random choices.
#include "util/SharedUtils.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "data/defs/AvatarDef.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "RandomSteps.h"
#include "support/TestRuntime.h"
#include "support/client/VectorFile.h"
#include "util/CurrentCulture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Counts its enable and disable calls.
class ActivationCounter final : public Engine::Behaviour {
  KVRT_TYPE(ActivationCounter, Engine::Behaviour, "Tests.ActivationCounter")

 public:
  // Compare these against a stored start value where the object begins active, because adding the
  // component can itself raise the enable count.
  int enables = 0, disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Names given here need not be unique. Several tests rely on children with the same name, or on
// names that an exclusion list or a lookup recognises.
GameObject* ChildOf(GameObject* parent, const char* name) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent->transform(), false);
  return child;
}

// Records log lines and keeps them off the console while it lives.
class QuietLog {
 public:
  // The sink is added before the console output is switched off, so no line can fall between the
  // two. It is registered by address, so the object must stay where it was made.
  QuietLog() {
    Engine::Debug::AddSink(&sink_);
    Engine::Debug::SetDefaultSinkEnabled(false);
  }
  // Turns the console back on whatever its state was before, so two of these must not be nested:
  // the inner one's end would unmute the outer one too. The sink is removed here because the
  // destructor body runs before the member is destroyed.
  ~QuietLog() {
    Engine::Debug::SetDefaultSinkEnabled(true);
    Engine::Debug::RemoveSink(&sink_);
  }
  size_t Count(std::string_view text) const { return sink_.Count(text); }

 private:
  Engine::RecordingLogSink sink_;
};

// Reads the hex digits of a 32-bit float pattern, for example 3f800000 for 1.0. Going through the
// bits avoids the rounding of a decimal text and keeps NaN and negative zero apart. Text that
// doesn't begin with hex digits makes stoul throw.
float FromBits(const std::string& hex) { return std::bit_cast<float>(static_cast<uint32_t>(std::stoul(hex, nullptr, 16))); }

// GoogleTest builds a new fixture object for each test, so the runtime member gives each test its
// own runtime, created before the body and destroyed after it.
class SharedUtilsSceneTest : public ::testing::Test {
 protected:
  TestRuntime t_;
};

TEST_F(SharedUtilsSceneTest, SetActiveUIWritesOnlyARealChange) {
  GameObject* object = GameObject::Create("Widget");
  auto* counter = object->AddComponent<ActivationCounter>();
  // Taken after AddComponent, so an enable call caused by adding the component to an active object
  // does not count against SetActiveUI.
  const int enablesAtStart = counter->enables;
  SharedUtils::SetActiveUI(object, true);
  EXPECT_EQ(counter->enables, enablesAtStart);
  EXPECT_EQ(counter->disables, 0);
  // The component form switches off the object that carries the component. The object form then
  // asks for the state already reached, so the disable count must stop at one.
  SharedUtils::SetActiveUI(counter, false);
  SharedUtils::SetActiveUI(object, false);
  EXPECT_EQ(counter->disables, 1);
  EXPECT_FALSE(object->activeSelf());

  Engine::Object::DestroyImmediate(object);
  // Both forms accept null and do nothing. The casts are needed to choose the overload, since a
  // bare nullptr would fit either pointer type.
  SharedUtils::SetActiveUI(static_cast<GameObject*>(nullptr), true);
  SharedUtils::SetActiveUI(static_cast<Engine::Component*>(nullptr), true);
}

TEST_F(SharedUtilsSceneTest, SetActiveUIUnderAnInactiveParentSetsOnlyTheOwnFlag) {
  GameObject* parent = GameObject::Create("Window");
  GameObject* child = ChildOf(parent, "Label");
  // Switched off while the parent is still active, so the child's own flag is really false and the
  // later call has a change to make.
  child->SetActive(false);
  parent->SetActive(false);
  SharedUtils::SetActiveUI(child, true);
  EXPECT_TRUE(child->activeSelf());
  // The own flag is on, but an object counts as active in the hierarchy only if its ancestors are
  // active as well, and the parent stays off.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(parent->activeSelf());
}

TEST_F(SharedUtilsSceneTest, DestroyChildrenSparesTheExcludedNamesAtTheEndOfTheFrame) {
  struct Case {
    const char* label;
    const char* excluded;
    std::vector<std::string> kept;
  };
  // A null name means two things here: the second case passes it on to spare nothing, while the
  // third ignores it and uses the list form. Because exclusion goes by name, both children called
  // Item survive in the third case.
  const Case cases[] = {{"spare Grid", "Grid", {"Grid"}}, {"spare none", nullptr, {}}, {"list of names", nullptr, {"Grid", "Item", "Item"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* root = GameObject::Create("Root");
    for (const char* name : {"Grid", "Item", "Item"}) ChildOf(root, name);
    // The label chooses which overload runs, so renaming this case without changing the comparison
    // would silently test the single-name form instead.
    if (std::string(c.label) == "list of names") {
      SharedUtils::DestroyChildren(root->transform(), std::vector<std::string>{"Grid", "Item"});
    } else {
      SharedUtils::DestroyChildren(root->transform(), c.excluded);
    }
    EXPECT_EQ(root->transform()->childCount(), 3) << "deferred to the end of the frame";
    // Passing one frame carries out the pending destruction. Until then the children are still
    // attached and still counted, so a caller that refills the parent at once sees old and new
    // children together.
    t_.Frames(1);
    std::vector<std::string> kept;
    for (int i = 0; i < root->transform()->childCount(); ++i) kept.push_back(root->transform()->GetChild(i)->gameObject()->name());
    EXPECT_EQ(kept, c.kept);
  }
  // A null parent is accepted and nothing is destroyed.
  SharedUtils::DestroyChildren(nullptr, "Grid");
}

TEST_F(SharedUtilsSceneTest, HierarchyListsArePreOrderFirstComponentPerObject) {
  GameObject* root = GameObject::Create("Root");
  auto* rootLabel = root->AddComponent<Engine::UILabel>();
  root->AddComponent<Engine::UILabel>();  // a second label on one object is not listed
  GameObject* a = ChildOf(root, "A");
  auto* aLabel = a->AddComponent<Engine::UILabel>();
  GameObject* b = ChildOf(root, "B");
  // An inactive object is still searched, so its label has to appear in both lists below.
  b->SetActive(false);
  auto* bLabel = b->AddComponent<Engine::UILabel>();
  // Created after B but expected before it: the walk finishes A's subtree first, which gives A,
  // Deep, B instead of the order of creation.
  auto* deep = ChildOf(a, "Deep")->AddComponent<Engine::UILabel>();

  // The flag decides whether the starting object's own component is listed. With false the list
  // begins at the children, with true the root's label comes first.
  EXPECT_EQ(SharedUtils::GetLabels(root->transform(), false), (std::vector<Engine::UILabel*>{aLabel, deep, bLabel}));
  EXPECT_EQ(SharedUtils::GetLabels(root->transform(), true),
            (std::vector<Engine::UILabel*>{rootLabel, aLabel, deep, bLabel}));
  // Neither a hierarchy without a matching component nor a null root is an error; both give an
  // empty list.
  EXPECT_TRUE(SharedUtils::GetPanels(root->transform(), true).empty());
  EXPECT_TRUE(SharedUtils::GetLabels(nullptr, true).empty());
}

TEST_F(SharedUtilsSceneTest, HighestRenderQueueOfTheDrawnWidgetsOnlyRises) {
  GameObject* root = GameObject::Create("Root");
  // Makes a draw call that carries nothing but a queue number, the one value the search reads from
  // it here.
  auto drawCall = [](int32_t queue) {
    auto call = std::make_shared<Engine::UIDrawCall>();
    call->finalRenderQueue = queue;
    return call;
  };
  root->AddComponent<Engine::UILabel>()->drawCall.Set(drawCall(3001));
  GameObject* hidden = ChildOf(ChildOf(root, "A"), "Hidden");
  // Being inactive does not exclude a widget. The highest value, 3007, sits on this hidden
  // grandchild, so a search that skipped inactive objects would stop at 3001.
  hidden->SetActive(false);
  auto* sprite = hidden->AddComponent<Engine::UISprite>();
  sprite->drawCall.Set(drawCall(3007));
  ChildOf(root, "NotDrawn")->AddComponent<Engine::UILabel>();  // no draw call yet: skipped
  struct Case {
    int32_t start, expected;
  };
  // The queue is passed by reference and only raised: from 3000 it climbs to 3007, from 4000 it
  // stays, and from -1 it also ends at 3007. A caller can therefore run it over several roots and
  // keep one maximum.
  for (const Case c : {Case{3000, 3007}, Case{4000, 4000}, Case{-1, 3007}}) {
    SCOPED_TRACE(c.start);
    int32_t queue = c.start;
    SharedUtils::RecursivelyGetHighestRenderQueue(root->transform(), queue);
    EXPECT_EQ(queue, c.expected);
  }
  // A copy of a drawn widget is not drawn yet.
  GameObject* copy = GameObject::Instantiate(*hidden);
  EXPECT_EQ(copy->GetComponent<Engine::UISprite>()->drawCall.get(), nullptr);
  int32_t queue = 0;
  // Had the copy taken over the draw call of its source, this search would answer 3007 instead of
  // leaving the 0.
  SharedUtils::RecursivelyGetHighestRenderQueue(copy->transform(), queue);
  EXPECT_EQ(queue, 0);
}

TEST_F(SharedUtilsSceneTest, SetLayerReachesDescendantsOnlyWhenRecursive) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = ChildOf(root, "Child");
  GameObject* grandchild = ChildOf(child, "Grandchild");
  SharedUtils::SetLayer(root, 5, false);
  EXPECT_EQ(root->layer(), 5);
  // Still on layer 0, which it had from the start, because the flag was false.
  EXPECT_EQ(grandchild->layer(), 0);
  GameObject* source = GameObject::Create("Source");
  source->SetLayer(9);
  // This form reads the layer from another object instead of taking a number. With the flag set it
  // has to reach both levels below the root.
  SharedUtils::SetLayer(root, source, true);
  EXPECT_EQ(root->layer(), 9);
  EXPECT_EQ(child->layer(), 9);
  EXPECT_EQ(grandchild->layer(), 9);
}

TEST_F(SharedUtilsSceneTest, SetWidgetSizeUsesTheLongerSide) {
  struct Case {
    int32_t width, height, size;
    int32_t expectedWidth, expectedHeight;
    Engine::AspectRatioSource source;
  };
  // The longer side becomes the asked size and the other follows in proportion: 100x50 at 80 gives
  // 80 and 80 * 50 / 100 = 40, while 40x100 at 50 gives 20 and 50. A square goes by its height,
  // which shows only in the aspect source.
  const Case cases[] = {{100, 50, 80, 80, 40, Engine::AspectRatioSource::BasedOnWidth},
                        {50, 50, 80, 80, 80, Engine::AspectRatioSource::BasedOnHeight},
                        {40, 100, 50, 20, 50, Engine::AspectRatioSource::BasedOnHeight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto* widget = GameObject::Create("Icon")->AddComponent<Engine::UITexture>();
    widget->width = c.width;
    widget->height = c.height;
    SharedUtils::SetWidgetSize(widget, c.size);
    EXPECT_EQ(widget->width, c.expectedWidth);
    EXPECT_EQ(widget->height, c.expectedHeight);
    // The aspect source has to name the side that was set, since that is the side from which the
    // widget derives the other one.
    EXPECT_EQ(widget->keepAspectRatio, c.source);
  }
  SharedUtils::SetWidgetSize(nullptr, 10);
}

TEST_F(SharedUtilsSceneTest, InstanceOfAMissingTemplateLogs) {
  {
    // Kept in its own scope so that it ends before the second log below is made. That one then
    // starts from a count of zero, and the two never overlap.
    const QuietLog log;
    EXPECT_EQ(SharedUtils::Instance(nullptr), nullptr);
    EXPECT_EQ(log.Count("********* Trying to spawn null object!"), 1u);
  }

  GameObject* original = GameObject::CreateTemplate("Hat");
  GameObject* copy = SharedUtils::Instance(original, {1, 2, 3});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 3}));

  // The typed form answers the copy's component, not the template's.
  auto* counter = original->AddComponent<ActivationCounter>();
  // Takes a component of the template and answers the matching component on the new object. The
  // checks below hold it apart from the template in both pointer and owner, so changing the result
  // cannot alter the template.
  ActivationCounter* typed = SharedUtils::Instantiate(counter, {4, 5, 6}, Engine::Quaternion::identity());
  ASSERT_NE(typed, nullptr);
  EXPECT_NE(typed, counter);
  EXPECT_NE(typed->gameObject(), original);
  EXPECT_EQ(typed->transform()->position(), (Vector3{4, 5, 6}));
  const QuietLog log;
  // A typed null is needed to say which component form is meant. It logs the same message as the
  // plain object form and also answers null.
  EXPECT_EQ(SharedUtils::Instantiate(static_cast<const ActivationCounter*>(nullptr)), nullptr);
  EXPECT_EQ(log.Count("********* Trying to spawn null object!"), 1u);
}

TEST(SharedUtilsFitTest, ScaleToFitByWidthOrHeight) {
  struct Case {
    Vector3 extents;
    float expected;
  };
  // The width is the larger of x and z. At 70 wide and 50 high the ratio is 1.4, above 1.12, so
  // the width decides and 140 / 70 gives 2. The cube has ratio 1 and goes by height, 125 / 50 =
  // 2.5. At 56 by 50 both rules meet, as 140 / 56 is 2.5 too. A zero height or width yields scale
  // 0, not a division by zero.
  const Case cases[] = {{{70, 50, 10}, 2.0f}, {{50, 50, 50}, 2.5f}, {{10, 50, 70}, 2.0f},
                        {{56, 50, 0}, 2.5f} /* exactly 1.12: by height */, {{50, 0, 50}, 0.0f}, {{0, 50, 0}, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extents.x << "," << c.extents.y << "," << c.extents.z);
    EXPECT_FLOAT_EQ(SharedUtils::GetScaleToFitInUI(c.extents), c.expected);
  }
}

TEST_F(SharedUtilsSceneTest, ColliderObjectsByExactName) {
  EXPECT_TRUE(SharedUtils::IsColliderSceneObject(GameObject::Create("collision")));
  EXPECT_TRUE(SharedUtils::IsColliderSceneObject(GameObject::Create("box_collider")));
  // The comparison is case-sensitive, so the capital letter is enough to make this an ordinary
  // object.
  EXPECT_FALSE(SharedUtils::IsColliderSceneObject(GameObject::Create("Collision")));
}

TEST_F(SharedUtilsSceneTest, TransformForUIWithAScaleSetsThePose) {
  GameObject* frame = GameObject::Create("Frame");
  GameObject* model = ChildOf(frame, "Model");
  // With a scale other than 0 the position is used as given and the one number is applied to all
  // three axes.
  SharedUtils::TransformForUI(model, {3, 4, -200}, {0, 90, 0}, 1.5f);
  EXPECT_EQ(model->transform()->localPosition(), (Vector3{3, 4, -200}));
  EXPECT_EQ(model->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
  // Scale 0 fits automatically; a model without meshes stays at zero with scale 1.
  SharedUtils::TransformForUI(model, {3, 4, -200}, {0, 0, 0}, 0.0f);
  // The position asked for is dropped as well, including its z, and the pose left by the call
  // above does not survive.
  EXPECT_EQ(model->transform()->localPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(model->transform()->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(model->transform()->parent(), frame->transform());
}

// Sets the bounds directly, so the mesh needs no vertices to have a size. The size is the full
// edge length: 140 by 100 by 20 means extents of 70, 50 and 10, the form in which
// GetScaleToFitInUI takes them.
Engine::MeshFilter* MeshWithBounds(GameObject* object, Vector3 center, Vector3 size) {
  auto* mesh = Engine::Asset::Make<Engine::Mesh>("box");
  mesh->SetBounds(Engine::Bounds(center, size));
  auto* filter = object->AddComponent<Engine::MeshFilter>();
  filter->SetSharedMesh(mesh);
  return filter;
}

// The box's centre lands on the frame's origin, the collider mesh is not measured.
TEST_F(SharedUtilsSceneTest, AutoFitCentresAndScalesTheMeshes) {
  GameObject* frame = GameObject::Create("Frame");
  // Away from the world origin, so that a fit which confused world and local coordinates would be
  // off by 500 in x.
  frame->transform()->SetPosition({500, 0, 0});
  GameObject* model = ChildOf(frame, "Model");
  MeshWithBounds(model, {10, 5, 0}, {140, 100, 20});
  // If this box were measured, the extents would grow to 500 on each axis and the scale would drop
  // to 125 / 500 = 0.25.
  MeshWithBounds(ChildOf(model, "collision"), {0, 0, 0}, {1000, 1000, 1000});
  SharedUtils::TransformForUI(model, {3, 4, -200}, {0, 0, 0}, 0.0f);
  EXPECT_EQ(model->transform()->parent(), frame->transform());
  // Extents 70 by 50 give scale 2, so the centre (10, 5) lies at (20, 10) once scaled and the
  // model moves back by that much. Only z is taken from the asked position; the 3 and the 4 are
  // not used.
  EXPECT_EQ(model->transform()->localPosition(), (Vector3{-20, -10, -200}));
  EXPECT_EQ(model->transform()->localScale(), (Vector3{2, 2, 2}));
}

// The actor seam: the objects named "Me", "MyPet" and "Other" carry actors.
TEST_F(SharedUtilsSceneTest, ColliderIsLocalPlayerAsksTheNearestActor) {
  UserInfo::Me::SetUser(UserInfo::Create("Luna", UserNameStatus::Moderated, 77));
  // Facts for an object are whether it is an actor, its user id and whether it is a pet. The
  // default value stands for no actor, which makes the search go on to the parent.
  SharedUtils::SetActorLookup([](const GameObject& go) {
    if (go.name() == "Me") return SharedUtils::ActorFacts{true, 77, false};
    if (go.name() == "MyPet") return SharedUtils::ActorFacts{true, 77, true};
    if (go.name() == "Other") return SharedUtils::ActorFacts{true, 12, false};
    return SharedUtils::ActorFacts{};
  });
  struct Case {
    const char* owner;
    bool expected;
  };
  for (const Case c : {Case{"Me", true}, Case{"MyPet", false}, Case{"Other", false}, Case{"Rock", false}}) {
    SCOPED_TRACE(c.owner);
    GameObject* owner = GameObject::Create(c.owner);
    // Body and Trigger are not actors, so the answer has to come from two levels up. For Rock the
    // walk reaches the top without finding one and the result is false.
    auto* collider = ChildOf(ChildOf(owner, "Body"), "Trigger")->AddComponent<Engine::BoxCollider>();
    EXPECT_EQ(SharedUtils::ColliderIsLocalPlayer(collider), c.expected);
  }
  // The pet sits on the player's own object: the nearest actor decides.
  GameObject* me = GameObject::Create("Me");
  // MyPet has the right user id but is a pet, so it answers false. Walking on to Me above it would
  // wrongly give true.
  auto* petCollider = ChildOf(me, "MyPet")->AddComponent<Engine::BoxCollider>();
  EXPECT_FALSE(SharedUtils::ColliderIsLocalPlayer(petCollider));
  // The lookup and the local user are set through static calls, so they are put back here and not
  // left for the next test. The check at the end also shows that a missing lookup and a missing
  // local user give false.
  SharedUtils::SetActorLookup(nullptr);
  UserInfo::Me::SetUser(nullptr);
  UserInfo::Clear();
  EXPECT_FALSE(SharedUtils::ColliderIsLocalPlayer(petCollider));
}

// The name seams: "Rex" and "RexAsPet" are Rex's avatar (the second showing his pet), "Luna" the
// local player's, "Orphan" a record without owner, "Rock" no actor.
TEST_F(SharedUtilsSceneTest, SettingsBasedUsernameFollowsTheNameBarSetting) {
  auto me = UserInfo::Create("Luna", UserNameStatus::Moderated, 77);
  auto rex = UserInfo::Create("Rex", UserNameStatus::Moderated, 12);
  auto pet = std::make_shared<PetInfo>();
  pet->SetRawName("Fluffy");
  rex->SetCurrentPetInfoPrimary(pet);
  UserInfo::Me::SetUser(me);
  // Builds a record with the given name. The owner is set only if there is one, which is how the
  // orphan case comes about.
  auto record = [](const std::string& name, const std::shared_ptr<UserInfo>& owner) {
    auto info = std::make_shared<PetInfo>();  // any record; its name comes from the seam
    info->SetRawName(name);
    if (owner) info->setUserInfo(owner);
    return info;
  };
  const auto rexAvatar = record("Rexy", rex), lunaAvatar = record("Lulu", me), orphan = record("Nameless", nullptr);
  // The first function turns an object into its record and two flags, the second turns a record
  // into its name. The first captures local variables by reference, so both must be cleared before
  // this test returns.
  SharedUtils::SetActorNameLookups(
      [&](const GameObject& go) {
        if (go.name() == "Rex") return SharedUtils::ActorNameFacts{rexAvatar, false, false};
        if (go.name() == "RexAsPet") return SharedUtils::ActorNameFacts{rexAvatar, false, true};
        if (go.name() == "Luna") return SharedUtils::ActorNameFacts{lunaAvatar, true, false};
        if (go.name() == "Orphan") return SharedUtils::ActorNameFacts{orphan, false, false};
        return SharedUtils::ActorNameFacts{};
      },
      [](const ActorInfo& info) { return info.RawName().value_or(std::string()); });
  struct Case {
    const char* actor;
    bool barIsUserName;
    const char* expected;
  };
  // Without user names the record's own name is shown, or the pet's name when the actor shows his
  // pet. With user names the owner's name wins in both forms, and a record without owner has none
  // to give, so the text is empty.
  const Case cases[] = {
      {"Rex", false, "Rexy"},   {"RexAsPet", false, "Fluffy"}, {"Orphan", false, "Nameless"},
      {"Rock", false, ""},      {"Rex", true, "Rex"},          {"RexAsPet", true, "Rex"},
      {"Orphan", true, ""},     {"Luna", true, "Luna"},        {"Luna", false, "Lulu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.actor) + (c.barIsUserName ? " with user names" : ""));
    // Bit 3 of this variable, value 8, selects user names; 0 selects the actors' own names. It is
    // read from the local user, so it is set on him whichever actor is asked about.
    me->SetUserVarLocal("19938", c.barIsUserName ? 1 << 3 : 0);
    EXPECT_EQ(SharedUtils::SettingsBasedUsername(GameObject::Create(c.actor)), c.expected);
  }
  EXPECT_EQ(SharedUtils::SettingsBasedUsername(nullptr), "");
  rex->SetCurrentPetInfoPrimary(nullptr);
  me->SetUserVarLocal("19938", 0);
  EXPECT_EQ(SharedUtils::SettingsBasedUsername(GameObject::Create("Rex")), "Rexy");
  EXPECT_EQ(SharedUtils::SettingsBasedUsername(GameObject::Create("RexAsPet")), "Rexy") << "no pet: the own name";
  // Removes the functions while the variables they refer to still exist. Without them no object
  // can be recognised as an actor, so even Rex gives an empty text.
  SharedUtils::SetActorNameLookups(nullptr, nullptr);
  EXPECT_EQ(SharedUtils::SettingsBasedUsername(GameObject::Create("Rex")), "");
  UserInfo::Me::SetUser(nullptr);
  UserInfo::Clear();
}

TEST_F(SharedUtilsSceneTest, CameraPresetsByBodySize) {
  SharedUtils::UIAvatarCamera rig;
  rig.camera = GameObject::Create("Camera")->AddComponent<Engine::VirtualCamera>();
  // Addresses of the rig's four fields, so that one loop can fill them. S, M, L and XL get z
  // values of -1, -2, -3 and -4, and the camera's z alone then tells which preset was used.
  Engine::Transform** presets[] = {&rig.posS, &rig.posM, &rig.posL, &rig.posXL};
  float z = -1;
  for (Engine::Transform** preset : presets) {
    *preset = GameObject::Create("Preset")->transform();
    (*preset)->SetLocalPosition({0, 1, z});
    z -= 1;
  }
  AvatarDef avatar;
  // The value 0 selects none of the presets directly. It has to log the message and fall back to
  // the large one, at z -3.
  avatar.bodySize = static_cast<BodySize>(0);
  {
    const QuietLog log;
    // With false the camera is on the preset as soon as the call returns; no frame passes before
    // the check.
    SharedUtils::AdjustCameraForAvatarSize(avatar, rig, false);
    EXPECT_EQ(log.Count("BODY SIZE NOT SET FOR THIS AVATAR IN CHART: DEFAULTING TO LARGE"), 1u);
  }
  EXPECT_EQ(rig.camera->transform()->localPosition(), (Vector3{0, 1, -3}));

  avatar.bodySize = BodySize::XLarge;
  SharedUtils::AdjustCameraForAvatarSize(avatar, rig, true);
  EXPECT_EQ(rig.camera->transform()->localPosition(), (Vector3{0, 1, -3})) << "animated: not at once";
  // Leaves the movement time to finish. The exact comparison that follows requires it to end on
  // the preset itself, not merely near it.
  t_.Frames(90);
  EXPECT_EQ(rig.camera->transform()->localPosition(), (Vector3{0, 1, -4}));
}

// The runtime's own texts (tests/vectors/SharedFormatVectors.cs).
TEST(SharedUtilsFormatTest, FormatNumberMatchesTheRuntimeInEveryGameLanguage) {
  const std::pair<std::string, Engine::SystemLanguage> cultures[] = {
      {"en-US", Engine::SystemLanguage::English}, {"de-DE", Engine::SystemLanguage::German},
      {"fr-FR", Engine::SystemLanguage::French},  {"es-ES", Engine::SystemLanguage::Spanish},
      {"pt-BR", Engine::SystemLanguage::Portuguese}, {"ru-RU", Engine::SystemLanguage::Russian}};
  size_t checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("shared_format_vectors.txt")) {
    // The vector file is shared with the Map test, whose rows start with M. In an N row follow the
    // culture, the bits of the number and the expected text.
    if (v.fields[0] != "N") continue;
    // A row has to name one of the cultures above. Any other name would leave the language of the
    // row before it in force.
    for (const auto& [name, language] : cultures)
      if (name == v.fields[1]) CurrentCulture::Set(language);
    // A row without a fourth field expects an empty text.
    const std::string expected = v.fields.size() > 3 ? v.fields[3] : "";
    EXPECT_EQ(SharedUtils::FormatNumber(FromBits(v.fields[2])), expected) << "line " << v.lineNumber << " " << v.fields[1];
    ++checked;
  }
  CurrentCulture::Set(Engine::SystemLanguage::English);
  // Without this check a file that held no N rows would let the test pass with nothing compared.
  EXPECT_GT(checked, 0u);
}

TEST(SharedUtilsFormatTest, FormatNumberOfNothingPositiveIsZero) {
  EXPECT_EQ(SharedUtils::FormatNumber(1234567), "1,234,567");
  // The format writes no zero before the decimal separator.
  EXPECT_EQ(SharedUtils::FormatNumber(0.5f), ".5");
  EXPECT_EQ(SharedUtils::FormatNumber(-20), "0");
  EXPECT_EQ(SharedUtils::FormatNumber(0), "0");
  // NaN fails any ordered comparison, so a plain test for "at most zero" would let it through to
  // the formatter. It must still give 0.
  EXPECT_EQ(SharedUtils::FormatNumber(std::numeric_limits<float>::quiet_NaN()), "0");
  // The language is shared state that decides the group separator. It is set back to English
  // below, so that tests run later do not see German texts.
  CurrentCulture::Set(Engine::SystemLanguage::German);
  EXPECT_EQ(SharedUtils::FormatNumber(1234567), "1.234.567");
  CurrentCulture::Set(Engine::SystemLanguage::English);
}

TEST(SharedUtilsFormatTest, MapComputesInDoubleLikeTheRuntime) {
  size_t checked = 0;
  for (const auto& v : TestSupport::ReadVectorFile("shared_format_vectors.txt")) {
    if (v.fields[0] != "M") continue;
    const float got = SharedUtils::Map(FromBits(v.fields[1]), FromBits(v.fields[2]), FromBits(v.fields[3]),
                                       FromBits(v.fields[4]), FromBits(v.fields[5]));
    // Compares bits because a result rounded differently in the last place must fail. Comparing as
    // floats would also reject two equal NaNs and let 0 pass for -0.
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(FromBits(v.fields[6]))) << "line " << v.lineNumber;
    ++checked;
  }
  EXPECT_GT(checked, 0u);
  EXPECT_FLOAT_EQ(SharedUtils::Map(5, 0, 10, 100, 200), 150.0f);
  // Values outside the input range are extended, not clamped: 20 lies at 2 times the range, so 100
  // + 2 * 100 gives 300.
  EXPECT_FLOAT_EQ(SharedUtils::Map(20, 0, 10, 100, 200), 300.0f);
}

TEST(SharedUtilsFormatTest, TimersOrdinalsAndSizes) {
  // Minutes run on past 59 with no hours, as 3725 = 62 * 60 + 5 shows. 59.9996 must be rounded
  // before it is split, which carries into the minute and avoids both 00:59 and 00:60.
  const std::pair<float, const char*> timers[] = {{5, "00:05"}, {75, "01:15"}, {3725, "62:05"}, {59.9996f, "01:00"}, {0, "00:00"}};
  for (const auto& [seconds, text] : timers) EXPECT_EQ(SharedUtils::FormatTimer(seconds), text) << seconds;
  EXPECT_EQ(SharedUtils::FormatTimer(3725), "62:05");
  EXPECT_EQ(SharedUtils::FormatTimer(75.0), "01:15");

  // Endings 11, 12 and 13 take "th" before the last digit is looked at, hence 111th but 21st. The
  // sign does not matter to the suffix. The smallest int32_t is included because its absolute
  // value does not fit the type, so a plain negation would overflow.
  const std::pair<int32_t, const char*> ordinals[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},       {11, "11th"},   {12, "12th"},
      {13, "13th"},   {21, "21st"},   {102, "102nd"}, {111, "111th"},   {112, "112th"}, {0, "0th"},
      {-1, "-1st"},   {1011, "1011th"}, {1021, "1021st"}, {INT32_MIN, "-2147483648th"}};
  for (const auto& [number, text] : ordinals) EXPECT_EQ(SharedUtils::Ordinal(number), text) << number;

  // The unit comes first and the number is cut, not rounded: 1536 / 1024 = 1.5 gives 1, and
  // 5000000 / 1048576 = 4.77 gives 4. The step is 1024, so 1023 still counts as bytes.
  const std::pair<uint32_t, const char*> sizes[] = {
      {500, "BY 500"}, {1023, "BY 1023"}, {1024, "KB 1"}, {1536, "KB 1"}, {5000000, "MB 4"}, {3221225472u, "GB 3"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(SharedUtils::GetSize(bytes), text) << bytes;
  // Taken as unsigned, -1 is 4294967295, just below four times 2 to the power of 30, and is cut to
  // 3.
  EXPECT_EQ(SharedUtils::GetSize(-1), "GB 3");
}

// Which text a duration uses shows in the id asked of the (here empty) localisation chart.
TEST(SharedUtilsFormatTest, LocalizeTimeSimpleRoundsEachUnitUp) {
  // Rounding up carries into the next unit: 61 seconds count as two minutes, while 3541 seconds,
  // 59 minutes and one second, become 60 minutes and so one hour. 90000 seconds are 25 hours and
  // count as two days. Zero and negative durations share the id of 59 seconds.
  const std::pair<int32_t, const char*> cases[] = {{1, "20336"},    {0, "20333"},    {-5, "20333"},  {59, "20333"},
                                                   {60, "20337"},   {61, "20339"},   {3541, "20338"}, {3601, "20334"},
                                                   {86400, "20335"}, {90000, "20340"}};
  for (const auto& [seconds, id] : cases) {
    SCOPED_TRACE(seconds);
    // A new log for each duration, so that the count of one belongs to this case alone.
    const QuietLog log;
    SharedUtils::LocalizeTimeSimple(seconds);
    EXPECT_EQ(log.Count(std::string("defID: ") + id), 1u);
  }
}

TEST(SharedUtilsFormatTest, DisplayUserNames) {
  EXPECT_EQ(SharedUtils::GetDisplayUserName("Luna", UserNameStatus::Moderated), "Luna");
  const QuietLog log;
  SharedUtils::GetDisplayUserName("Luna", UserNameStatus::GuestRoamling);
  SharedUtils::GetDisplayUserName("Luna", UserNameStatus::NewRoamling);
  // Both counts are taken after both calls, so the test fixes that each id is asked for once, not
  // which status asks for which.
  EXPECT_EQ(log.Count("defID: 20970"), 1u);
  EXPECT_EQ(log.Count("defID: 2525"), 1u);
}

TEST(SharedUtilsRangeTest, PercentagesClampAndEqualBoundsGiveZero) {
  EXPECT_FLOAT_EQ(SharedUtils::GetPercentage(150.0f, 0.0f, 100.0f), 1.0f);
  EXPECT_FLOAT_EQ(SharedUtils::GetPercentage(-5.0f, 0.0f, 100.0f), 0.0f);
  EXPECT_FLOAT_EQ(SharedUtils::GetPercentage(25.0f, 0.0f, 100.0f), 0.25f);
  // Equal bounds leave a range of zero to divide by; the answer is defined as 0 even though the
  // value lies above both.
  EXPECT_FLOAT_EQ(SharedUtils::GetPercentage(7.0f, 3.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(SharedUtils::GetValueFromPercentage(0.25f, 0, 100), 25.0f);
  EXPECT_FLOAT_EQ(SharedUtils::GetValueFromPercentage(1.5f, 0, 100), 100.0f);
  // The share is clamped to 0 through 1 before it is applied, so the result cannot leave the range
  // and -1 gives the lower bound 10.
  EXPECT_FLOAT_EQ(SharedUtils::GetValueFromPercentage(-1.0f, 10, 20), 10.0f);
  // In C++ -3 % 2 is -1, so an odd test that compared the remainder with 1 would miss negative
  // numbers.
  EXPECT_TRUE(SharedUtils::IsOdd(-3));
  EXPECT_EQ(SharedUtils::colorIsSapphireLabel(), (Engine::Color{53 / 255.0f, 83 / 255.0f, 133 / 255.0f, 1.0f}));
}

// Draws counted by comparing the shared generator's state with a copy stepped by hand.
class SharedUtilsRandomTest : public ::testing::Test {
 protected:
  // The generator is shared by the whole program. Seeding before each test makes its outcome
  // independent of which tests ran earlier.
  void SetUp() override { Engine::Random::InitState(20241); }
};

TEST_F(SharedUtilsRandomTest, DrawCountsReplaySeededGames) {
  struct Case {
    size_t count;
    int listDraws, arrayDraws;
  };
  // The list form draws once per element, the array form once less, so 5 elements cost 5 and 4
  // draws. An extra or a saved draw would shift all later random choices of a seeded game, even if
  // the shuffle itself stayed correct.
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{5, 5, 4}}) {
    SCOPED_TRACE(c.count);
    std::vector<int> items(c.count);
    for (size_t i = 0; i < c.count; ++i) items[i] = static_cast<int>(i);
    Engine::RandomState start = Engine::Random::state();
    SharedUtils::ShuffleList(items);
    EXPECT_EQ(RandomStepsSince(start), c.listDraws);
    // Taken again because the list shuffle has moved the generator on.
    start = Engine::Random::state();
    SharedUtils::ShuffleArray(std::span<int>(items));
    EXPECT_EQ(RandomStepsSince(start), c.arrayDraws);
    // Sorting must bring back 0 to count - 1, which shows that no element was lost or doubled. The
    // order of the shuffle itself is not checked.
    std::sort(items.begin(), items.end());
    for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(items[i], static_cast<int>(i)) << "a permutation";
  }
}

TEST_F(SharedUtilsRandomTest, RandomOfAnEmptyCollectionLogsAndAnswersTheDefault) {
  {
    const QuietLog log;
    EXPECT_EQ(SharedUtils::Random(std::vector<int>{}), 0);
    EXPECT_EQ(log.Count("the collection is empty"), 1u);
  }
  const Engine::RandomState start = Engine::Random::state();
  // Integer division maps 7, 8 and 9 all to 1, so any element passes, while the default value 0
  // would fail.
  EXPECT_EQ(SharedUtils::Random(std::vector<int>{7, 8, 9}) / 7, 1);
  EXPECT_EQ(RandomStepsSince(start), 1);
}

TEST_F(SharedUtilsRandomTest, PointsInABoxColliderStayInItsScaledBox) {
  TestRuntime t;
  GameObject* go = GameObject::Create("Spawner");
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale({2, 1, 1});
  auto* box = go->AddComponent<Engine::BoxCollider>();
  // The object's scale applies to the box's centre and size: x runs around 10 + 2 * 1 = 12 with
  // half of 2 * 4 on each side. In y the half is 1 and in z it is 3.
  box->SetCenter({1, 0, 0});
  box->SetSize({4, 2, 6});
  bool sawXEdge = false;
  for (int i = 0; i < 500; ++i) {
    const Engine::RandomState start = Engine::Random::state();
    const Vector3 p = SharedUtils::GetRandomPointInBoxCollider(*box);
    ASSERT_EQ(RandomStepsSince(start), 3);
    ASSERT_GE(p.x, 8.0f);  // centre 12, half 4
    ASSERT_LE(p.x, 16.0f);
    ASSERT_GE(p.y, -1.0f);
    ASSERT_LE(p.z, 3.0f);
    // Exact comparison is intended. A point pushed back to the side gets the edge value itself,
    // which an ordinary draw from the inside would hardly ever hit.
    sawXEdge = sawXEdge || p.x == 8.0f || p.x == 16.0f;
  }
  EXPECT_TRUE(sawXEdge) << "the unit band beyond each side lands on the edge";
}

TEST_F(SharedUtilsRandomTest, RandomizeFavoursTheMinimum) {
  int hits[4] = {};
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) {
    const int32_t v = SharedUtils::Randomize(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    // The range checks above must come first, because they keep the index inside the array. Entry
    // 0 stays unused.
    ++hits[v];
  }
  // The minimum gets two of four equal shares and the others one each. With 40000 draws the
  // standard deviation of a share is at most 0.0025, so a tolerance of 0.02 leaves ample room for
  // chance.
  EXPECT_NEAR(hits[1] / double(kDraws), 0.5, 0.02);
  EXPECT_NEAR(hits[2] / double(kDraws), 0.25, 0.02);
  EXPECT_NEAR(hits[3] / double(kDraws), 0.25, 0.02);
  for (int i = 0; i < 1000; ++i) {
    // The form with one argument gives a float from 0 up to that maximum.
    const float f = SharedUtils::Randomize(2.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 2.0f);
  }
}

}  // namespace
