// Attached effects: one load per bundle id while pooled, the load failures, the 5-s idle cleanup
// on its 0.1-s tick, the persistence rule of stops, the placement at the controller (yaw only),
// on the head node and on the nearest ground below; the effect list's lower-cased ids.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/ActorMesh.h"
#include "actors/fx/AttachedFX.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/fx/EffectLayers.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Runs AttachedFXController against a stub loader in place of real bundles, with time moved by
// hand in 0.1-s frames. Play starts the controller's play routine, which asks the loader for an
// instance; the loader yields once and passes its result back, so a test has to step frames before
// it reads the pool. The tests share the load counter and the cached template, which decide what
// is counted and what is instantiated. The last test leaves the controller aside and drives an FX
// list through Init, EnableFXWithID and MUpdate.
class AttachedFXTest : public ::testing::Test {
 protected:
  AttachedFXTest() {
    AttachedFXController::SetLoader([this](const std::string& id, std::function<void(GameObject*)> handler) {
      return Load(this, id, std::move(handler));
    });
  }
  // The loader is set on the class, not on one controller, and its lambda holds this fixture, so
  // it has to be cleared before the fixture is gone.
  ~AttachedFXTest() override { AttachedFXController::SetLoader({}); }

  // The id and the handler are taken by value because the routine outlives the call: its frame
  // keeps its own copies, while a reference to the caller's string could be dead after the yield.
  static Engine::Routine Load(AttachedFXTest* self, std::string id, std::function<void(GameObject*)> handler) {
    ++self->loads_;
    // The pause lets a second request for the same id start before the first result arrives, which
    // the overlap test needs.
    co_yield nullptr;
    GameObject* made = nullptr;
    if (id == "fx_spark" || id == "fx_ground") made = GameObject::Instantiate(*self->Template(id));
    else if (id == "fx_bare") made = GameObject::Create("Bare");
    // Two ways to fail end here: an unknown id hands over null, and "fx_bare" hands over an object
    // without the effect component. Each has its own log message in the controller.
    handler(made);
  }
  // An effect whose one burst of particles lives 0.5 s.
  GameObject* Template(const std::string& id) {
    // The cache ignores the id: once an "fx_spark" template exists, asking for "fx_ground" returns
    // it too, without ground snapping. A test that changes the id must set template_ back to null
    // first.
    if (template_) return template_;
    template_ = GameObject::CreateTemplate("FX_Spark");
    auto* effect = template_->AddComponent<AttachedFXObject>();
    effect->bundleID = id;
    effect->snapsToGroundCollision = id == "fx_ground";
    auto* system = template_->AddComponent<Engine::ParticleSystem>();
    system->main().loop = false;
    system->main().duration = 0.3f;
    system->main().startLifetime = Engine::MinMaxCurve(0.5f);
    system->emission().rateOverTime = Engine::MinMaxCurve(0);
    // Four particles at time 0 and a rate of zero mean that nothing lives much longer than 0.5 s
    // after the start, so a wait of 1 s is enough for the effect to count as finished.
    system->emission().SetBursts({Engine::Burst(0, 4)});
    return template_;
  }
  AttachedFXController* Controller(Vector3 at = {}, Vector3 euler = {}) {
    GameObject* node = GameObject::Create("BodyFX");
    node->transform()->SetPosition(at);
    node->transform()->SetEulerAngles(euler);
    auto* c = node->AddComponent<AttachedFXController>();
    c->MStart();  // the managed loop's start
    return c;
  }
  void Play(AttachedFXController* c, const std::string& id, bool attach = false, bool persistent = false) {
    c->StartCoroutine(c->PlayFXWithBundleID(id, true, true, attach, persistent));
  }
  // The added half rounds to the nearest frame: 2.2 s gives 22.5, cut to 22. Without it a quotient
  // just under 22 would lose a frame. The 0.1 must match the frame time given to t_.
  void Seconds(float s) { t_.Frames(static_cast<int>(s / 0.1f + 0.5f)); }

  TestRuntime t_{0.1, EffectTestLayers()};
  int loads_ = 0;
  GameObject* template_ = nullptr;
};

TEST_F(AttachedFXTest, APooledIdLoadsOnceAndFailedLoadsPoolNothing) {
  AttachedFXController* c = Controller();
  t_.Frames(1);
  Play(c, "fx_spark");
  t_.Frames(2);
  ASSERT_NE(c->Pooled("fx_spark"), nullptr);
  EXPECT_TRUE(c->Pooled("fx_spark")->gameObject()->activeSelf());
  // The id is in the pool by now, so this play reuses the effect and the load counter stays at 1.
  Play(c, "fx_spark");
  t_.Frames(2);
  EXPECT_EQ(loads_, 1);

  Play(c, "fx_missing");
  Play(c, "fx_bare");
  t_.Frames(2);
  EXPECT_EQ(t_.log().Count("Unable to load FX bundleID: fx_missing"), 1u);
  EXPECT_EQ(t_.log().Count("Unable to load FX component bundleID: fx_bare"), 1u);
  // Only "fx_spark" is left: neither the null result nor the object without a component gets a
  // pool entry.
  EXPECT_EQ(c->poolSize(), 1u);
}

TEST_F(AttachedFXTest, TwoOverlappingLoadsOfOneIdKeepOneEffect) {
  AttachedFXController* c = Controller();
  t_.Frames(1);
  Play(c, "fx_spark");
  // Both plays look in the still empty pool before either load has ended, so the loader runs
  // twice, and the copy that arrives second finds the id taken.
  Play(c, "fx_spark");
  t_.Frames(2);
  EXPECT_EQ(loads_, 2);
  EXPECT_EQ(c->poolSize(), 1u);
  int live = 0;
  // A destroyed object can still turn up in the search, so those with a pending destroy are not
  // counted. The result of 1 also shows that the template, which carries the same component, is
  // not found.
  for (AttachedFXObject* effect : Engine::FindObjectsOfType<AttachedFXObject>(true))
    if (!effect->gameObject()->IsDestroyPending()) ++live;
  EXPECT_EQ(live, 1) << "the second copy is destroyed";
}

TEST_F(AttachedFXTest, AnIdleEffectGoesOnceFiveSecondsPassedSinceItsLoad) {
  AttachedFXController* c = Controller();
  t_.Frames(1);
  Play(c, "fx_spark");
  t_.Frames(1);
  // A Ref turns false when its object is destroyed, which the check below relies on; a raw pointer
  // would dangle there.
  Engine::Ref<AttachedFXObject> effect = c->Pooled("fx_spark");
  ASSERT_TRUE(effect);
  Seconds(1);
  EXPECT_FALSE(effect->gameObject()->activeSelf()) << "the watch switched it off once its particles died";
  Seconds(2);
  EXPECT_TRUE(effect) << "idle, loaded 3 s ago: kept";
  // 1 + 2 + 2.2 s make 5.2 s since the load, two ticks past the limit, so the check does not hang
  // on the exact tick.
  Seconds(2.2f);
  EXPECT_FALSE(effect) << "idle, loaded 5 s ago: destroyed";
  EXPECT_EQ(c->poolSize(), 0u);
  Play(c, "fx_spark");
  t_.Frames(2);
  EXPECT_EQ(loads_, 2);
}

TEST_F(AttachedFXTest, PersistentEffectsIgnoreUnforcedStops) {
  AttachedFXController* c = Controller();
  t_.Frames(1);
  Play(c, "fx_spark", false, true);
  t_.Frames(2);
  AttachedFXObject* effect = c->Pooled("fx_spark");
  ASSERT_NE(effect, nullptr);
  c->StopFX("fx_spark", false);
  // Twice the particles' 0.5-s life: without the persistence the watch would have switched the
  // effect off by now.
  Seconds(1);
  EXPECT_TRUE(effect->gameObject()->activeSelf()) << "neither the stop nor the watch deactivate it";
  // Even a forced stop touches only the id it names.
  c->StopFX("fx_other", true);
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  c->StopAllFX(false);
  EXPECT_TRUE(effect->gameObject()->activeSelf()) << "no deactivate, no change";
  c->StopFX("fx_spark", true);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  // This play asks for a non-persistent effect, but it reuses the pooled one, so the flag from the
  // first load stays.
  Play(c, "fx_spark");
  t_.Frames(1);
  EXPECT_TRUE(effect->persistant) << "a pooled effect keeps the flags it was loaded with";
  c->StopAllFX(true);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
}

TEST_F(AttachedFXTest, PlacementAtTheControllerOnTheHeadAndOnTheNearestGround) {
  // Pitch 30 and roll 10 are there to be dropped: only the yaw of 90 may reach the effect.
  AttachedFXController* c = Controller({1, 2, 3}, {30, 90, 10});
  t_.Frames(1);
  Play(c, "fx_spark", true);
  t_.Frames(2);
  Engine::Transform* t = c->Pooled("fx_spark")->transform();
  EXPECT_EQ(t->parent(), nullptr) << "no actor mesh above: placed at the controller";
  EXPECT_NEAR(t->position().x, 1, 1e-4);
  EXPECT_NEAR(t->position().y, 2, 1e-4);
  EXPECT_NEAR(t->position().z, 3, 1e-4);
  EXPECT_NEAR(t->eulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(t->eulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(t->eulerAngles().z, 0, 1e-3);

  GameObject* actor = GameObject::Create("Actor");
  actor->AddComponent<ActorMesh>();
  GameObject* head = GameObject::Create("Head_Accessory_Attach");
  head->transform()->SetParent(actor->transform(), false);
  head->transform()->SetLocalPosition({0, 1.5f, 0});
  head->SetLayer(GetLayer::UI3D());
  // This controller stands at the origin, so a height of 1.5 can come only from the head node.
  AttachedFXController* worn = Controller();
  worn->transform()->SetParent(actor->transform(), false);
  t_.Frames(1);
  template_ = nullptr;
  Play(worn, "fx_spark", true);
  t_.Frames(2);
  Engine::Transform* onHead = worn->Pooled("fx_spark")->transform();
  EXPECT_EQ(onHead->parent(), head->transform());
  EXPECT_EQ(onHead->gameObject()->layer(), GetLayer::UI3D());
  EXPECT_NEAR(onHead->position().y, 1.5f, 1e-4);

  // Ground: colliders at y 0.5 and y -0.5 below a controller at y 1; the nearer one wins.
  for (float y : {-0.5f, 0.5f}) {
    // The floor at -0.5 is made first, so simply taking the first collider would give the wrong
    // height.
    GameObject* floor = GameObject::Create("Floor");
    // With no thickness, the surface lies exactly at the object's own y.
    floor->AddComponent<Engine::BoxCollider>()->SetSize({10, 0.0f, 10});
    floor->transform()->SetPosition({20, y, 0});
    floor->SetLayer(GetLayer::TouchCollision());
  }
  AttachedFXController* ground = Controller({20, 1, 0});
  // The floors reach from x 15 to 25, so nothing lies below x 40.
  AttachedFXController* air = Controller({40, 1, 0});
  t_.Frames(1);
  // The cached template is the spark one, which does not snap to the ground; a new one is needed
  // for "fx_ground".
  template_ = nullptr;
  Play(ground, "fx_ground");
  Play(air, "fx_ground");
  t_.Frames(2);
  EXPECT_NEAR(ground->Pooled("fx_ground")->transform()->position().y, 0.5f, 1e-3);
  EXPECT_NEAR(air->Pooled("fx_ground")->transform()->position().y, 1, 1e-4) << "no hit: the position stays";
}

TEST_F(AttachedFXTest, TheEffectListStartsOnlyLowerCaseIdsAndStopsTheOthers) {
  GameObject* owner = GameObject::Create("Owner");
  FX* list = owner->AddComponent<FX>();
  struct Entry {
    const char* id;
    Engine::ParticleSystem* system;
  };
  std::vector<Entry> entries;
  for (const char* id : {"sparks", "Dust", "smoke"}) {
    GameObject* effect = GameObject::Create(id);
    effect->transform()->SetParent(owner->transform(), false);
    auto* system = effect->AddComponent<Engine::ParticleSystem>();
    FXItem item;
    item.fxID = id;
    item.gameObject = effect;
    item.particleSystems.emplace_back(system);
    list->fxList.push_back(item);
    entries.push_back({id, system});
  }
  list->Init();
  t_.Frames(2);
  for (const Entry& e : entries) EXPECT_FALSE(e.system->gameObject()->activeSelf()) << "shown for one frame";
  for (const Entry& e : entries) EXPECT_FALSE(e.system->emission().enabled) << e.id;
  // The requested id is lower-cased before the comparison: "Sparks" finds the stored "sparks",
  // while "Dust" becomes "dust" and misses the stored "Dust". The started effect is an instance
  // below the template.
  list->EnableFXWithID("Sparks", true, false);
  EXPECT_TRUE(entries[0].system->emission().enabled);
  ASSERT_EQ(list->fxList[0]._instances.size(), 1u);
  EXPECT_EQ(list->fxList[0]._instances[0]->transform()->parent(), list->fxList[0].gameObject->transform());
  list->EnableFXWithID("Dust", true, false);
  EXPECT_TRUE(list->fxList[1]._instances.empty()) << "stored as Dust: never started";
  EXPECT_TRUE(entries[0].system->emission().enabled) << "a hidden template is not stopped";

  // A shown template stops: emission off, then hidden once no particle lives.
  list->fxList[0].gameObject->SetActive(true);
  entries[0].system->Play();
  // Living particles are needed here, or the first update after the stop could hide the template
  // at once.
  entries[0].system->Emit(3);
  list->EnableFXWithID("smoke", true, false);
  EXPECT_FALSE(entries[0].system->emission().enabled);
  EXPECT_TRUE(list->fxList[0].stopping);
  list->MUpdate();
  EXPECT_TRUE(list->fxList[0].gameObject->activeSelf()) << "particles still alive";
  // With no particle left, the next update hides the template and ends the stopping state.
  entries[0].system->Clear();
  entries[0].system->Stop();
  list->MUpdate();
  EXPECT_FALSE(list->fxList[0].gameObject->activeSelf());
  EXPECT_FALSE(list->fxList[0].stopping);
  EXPECT_EQ(t_.log().Count("sparks", Engine::LogLevel::Error), 1u);
}

}  // namespace
