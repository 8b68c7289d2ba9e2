/*
 * Drives routines through a simulated runtime one frame at a time and checks what collections,
 * object-bound groups and bundle loads do with them. A test starts short routines, hands a
 * collection's wait to a host behaviour, advances frames with `t.Frames` and then reads labels,
 * logs or states. Group and loader state is static, so the fixture resets the groups around each
 * test, and the test that installs a bundle loader clears it again.
 */
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "../CoreTestSupport.h"
#include "SchedulerFixture.h"
#include "core/routines/BundleDownloadCollection.h"
#include "core/routines/QRoutineBehaviour.h"
#include "core/routines/QRoutineCollection.h"
#include "core/routines/QRoutineExtensions.h"
#include "engine/Time.h"
#include "support/client/VectorFile.h"
#include "util/InvariantNumber.h"
#include "ui/framework/UI_ProgressScreen.h"

namespace {

using Engine::Routine;
using V = std::vector<std::string>;

// Suspends once per loop pass, so the routine lasts `n` yields. With `n` = 0 the body ends on its
// first resume without yielding.
Routine Frames(int n) {
  for (int i = 0; i < n; ++i) co_yield nullptr;
}

struct Host : Engine::Behaviour {};

// Runs `routine` on an engine behaviour, as code on the global runner does.
Engine::Coroutine RunOnHost(Routine routine) {
  // A new host per call gives each wait its own runner, so stopping or ending one cannot touch
  // another.
  auto* host = Engine::GameObject::Create("host")->AddComponent<Host>();
  return host->StartCoroutine(std::move(routine));
}

UI_ProgressScreen* VisibleProgressScreen() {
  auto* screen = Engine::GameObject::Instantiate(*UI_ProgressScreen::BuildTemplate(3, 3));
  screen->Show();
  return screen;
}

TEST_F(QRoutineTest, WaitForQRoutinesShowsThePercentDone) {
  UI_ProgressScreen* screen = VisibleProgressScreen();
  QRoutineCollection collection;
  collection.SetUseProgressScreen(true);
  // The routines yield 2, 4, 6 and 8 times, so they end at different moments and each ending moves
  // the percentage by one quarter.
  for (int i = 1; i <= 4; ++i) collection.Add(QRoutine::StartQRoutine(Frames(i * 2)));
  V labels;
  auto c = RunOnHost(collection.WaitForQRoutines());
  // The limit of 12 frames exceeds the longest routine, so a wait that never ends fails the check
  // below instead of hanging the test.
  for (int f = 0; f < 12 && c.IsRunning(); ++f) {
    std::string label = screen->ProgressLabel(0);
    // Only changes are kept, since a label stays up for several frames. It is read before the
    // frame advances, which catches the 0% written at the start; 100% is caught only because the
    // wait keeps running after writing it.
    if (labels.empty() || labels.back() != label) labels.push_back(label);
    t.Frames(1);
  }
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(labels, (V{"Downloading... 0%", "Downloading... 25%", "Downloading... 50%", "Downloading... 75%",
                       "Downloading... 100%"}));
  EXPECT_EQ(screen->ProgressBarValue(), 100.0f);
  EXPECT_FALSE(collection.HasQRoutines());
  // Index 3 lies past the labels of a screen built with (3, 3), so the call must log the miss
  // rather than write anywhere.
  screen->SetProgressLabelWithIndex(3, "x");
  EXPECT_TRUE(t.log().Contains("Unable to find Progress Bar label with index 3 for string x"));
}

TEST_F(QRoutineTest, WaitForQRoutinesRoundsHalvesAwayFromZero) {
  UI_ProgressScreen* screen = VisibleProgressScreen();
  QRoutineCollection collection;
  collection.SetUseProgressScreen(true);
  collection.SetProgressLabel("Loading");
  auto quick = QRoutine::StartQRoutine(Frames(0));
  collection.Add(quick);
  for (int i = 0; i < 7; ++i) collection.Add(QRoutine::StartQRoutine(Frames(50)));
  // This frame comes before the wait, so the wait begins with 8 routines added and 7 unfinished.
  t.Frames(1);  // `quick` ends in its start step
  EXPECT_TRUE(quick->Finished());
  collection.verbose = true;
  auto c = RunOnHost(collection.WaitForQRoutines());
  // No frame has run since the start, so the first step of the wait already writes the label. (1 -
  // 7/8) * 100 is 12.5, shown as 13; rounding halves to even would show 12.
  EXPECT_EQ(screen->ProgressLabel(0), "Loading 13%");
#ifndef KVRT_RELEASE_LOG  // a development-only line
  EXPECT_EQ(t.log().Count("#ROUTINE# {anonymous}.Frames() State: Running Group: Standard"), 7u);
#endif
  // Rounding applies to the label text alone: the bar's target keeps the exact 12.5.
  EXPECT_EQ(screen->ProgressBarTarget(), 12.5f);
  EXPECT_TRUE(c.IsRunning());
}

// The percent of every wait over up to 120 routines, as the original runtime writes it.
TEST(QRoutineCollectionTest, MatchesTheRuntimeVectors) {
  size_t cases = 0;
  for (const auto& v : TestSupport::ReadVectorFile("progress_percent_vectors.txt")) {
    // An assert, because the lines below index four fields and a short line would read past the
    // end.
    ASSERT_EQ(v.fields.size(), 4u) << "line " << v.lineNumber;
    const float initial = static_cast<float>(std::stoi(v.fields[0]));
    const float left = static_cast<float>(std::stoi(v.fields[1]));
    // The order of the float operations matters, as another order can change the last bit. For 8
    // routines with 7 left: 7/8 = 0.875, 1 - 0.875 = 0.125, times 100 = 12.5.
    const float percent = (1.0f - left / initial) * 100.0f;
    // Compares bit patterns, with the expected one read as hexadecimal, so even a difference in
    // the last bit fails.
    EXPECT_EQ(std::bit_cast<uint32_t>(percent), static_cast<uint32_t>(std::stoul(v.fields[2], nullptr, 16)))
        << "line " << v.lineNumber;
    EXPECT_EQ(Invariant::ToString(percent, "N0"), v.fields[3]) << "line " << v.lineNumber;
    ++cases;
  }
  // Keeps an empty or cut-off vector file from passing with few or no comparisons made.
  EXPECT_GT(cases, 7000u);
}

TEST_F(QRoutineTest, WaitForQRoutinesWithoutRoutinesEndsAtOnce) {
  QRoutineCollection collection;
  EXPECT_FALSE(collection.HasQRoutines());
  auto c = RunOnHost(collection.WaitForQRoutines());
  // The marker it yields waits a frame on an engine runner.
  t.Frames(1);
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(QRoutineTest, ObjectShortcutsBindRoutinesToTheObject) {
  V log;
  auto* object = Engine::GameObject::Create("Window");
  // 100 yields outlast the test, so this routine can end here only by being cancelled.
  auto r = QRoutineExtensions::StartQRoutine(object, Frames(100));
  QRoutineExtensions::OnCancel(QRoutineExtensions::OnFinish(*r, [&](QRoutine&) { log.push_back("finished"); }),
                               [&](QRoutine&) { log.push_back("canceled"); });
  // With a null object there is nothing to bind to, and the routine goes to the standard group.
  auto unbound = QRoutineExtensions::StartQRoutine(nullptr, Frames(1));
  EXPECT_EQ(unbound->parentGroup(), QRoutineMaster::StandardGroup());
  EXPECT_EQ(r->parentGroup()->TargetObject(), object);
  // The log is passed as a parameter because parameters are copied into the coroutine frame. A
  // capture would live in the temporary lambda, which is gone before the routine resumes.
  auto async = QRoutineExtensions::StartQRoutineAsync<int>(
      nullptr, [](V* seen) -> Routine {
        seen->push_back("async");
        co_yield QRoutine::Result(7);
      }(&log));
  t.Frames(3);
  EXPECT_TRUE(async->isDone());
  EXPECT_EQ(async->Result(), 7);
  Engine::Object::Destroy(object);
  t.Frames(2);
  EXPECT_TRUE(r->Canceled());
  // Cancelling runs the cancel callback only; "finished" must not appear.
  EXPECT_EQ(log, (V{"async", "canceled"}));
  EXPECT_TRUE(QRoutineExtensions::IsValid(QRoutineMaster::StandardGroup()));
  // The group of the destroyed object stays reachable through the routine but no longer counts as
  // valid.
  EXPECT_FALSE(QRoutineExtensions::IsValid(r->parentGroup()));

  // The waiting form runs nested in an engine routine.
  log.clear();
  auto outer = [](V* seen) -> Routine {
    co_yield QRoutineExtensions::StartQRoutineAndWait(nullptr, Frames(2));
    seen->push_back("after@" + std::to_string(Engine::Time::frameCount()));
  };
  int started = Engine::Time::frameCount();
  auto c = RunOnHost(outer(&log));
  t.Frames(5);
  // The outer routine resumes three frames after its start for a nested routine of two yields:
  // started in frame 10, it logs "after@13".
  EXPECT_EQ(log, (V{"after@" + std::to_string(started + 3)}));
}

TEST_F(QRoutineTest, BundleLoadsFailClearlyWithoutABundleManager) {
  // Depends on no loader being installed, which is why the loader test below clears its own. Each
  // call must return null and add nothing to the collection.
  BundleDownloadCollection collection(Engine::GameObject::Create("Shop"));
  EXPECT_EQ(collection.AddBundleLoadIfExists<Engine::GameObject>("/ui/shop/", {}), nullptr);
  EXPECT_FALSE(collection.HasQRoutines());
  EXPECT_EQ(collection.AddBundleLoad<Engine::GameObject>("/ui/shop/", [](Engine::GameObject*) {}), nullptr);
  EXPECT_TRUE(t.log().Contains("Unable to load bundle /ui/shop/: no bundle manager"));
  EXPECT_EQ(collection.AddBundleInstantiate<Engine::GameObject>("/ui/shop/", nullptr, true, {}), nullptr);
  EXPECT_TRUE(t.log().Contains("Unable to instantiate bundle /ui/shop/: no bundle manager"));
  EXPECT_FALSE(collection.HasQRoutines());
}

TEST_F(QRoutineTest, BundleLoadsGoThroughTheInstalledLoader) {
  auto* target = Engine::GameObject::Create("Shop");
  std::vector<std::string> asked;
  BundleDownloadCollection::BundleLoader loader;
  loader.bundleExists = [](const std::string& id) { return id == "/known/"; };
  // Captures `asked` by reference while the loader is stored statically, so the loader must be
  // removed before this test returns.
  loader.loadBundledAsset = [&](Engine::GameObject* owner, const std::string& id, BundleDownloadCollection::ObjectResult,
                                AssetQualityLevel, BundlePriority) {
    asked.push_back(id + "@" + owner->name());
    return QRoutineExtensions::StartQRoutine(owner, Frames(1));
  };
  BundleDownloadCollection::SetBundleLoader(loader);
  BundleDownloadCollection collection(target);
  EXPECT_EQ(collection.AddBundleLoadIfExists<Engine::GameObject>("/unknown/", {}), nullptr);
  EXPECT_NE(collection.AddBundleLoadIfExists<Engine::GameObject>("/known/", {}), nullptr);
  // The unknown id is turned away by `bundleExists` and never reaches the load callback.
  EXPECT_EQ(asked, (V{"/known/@Shop"}));
  // The routine returned by the loader is what the collection tracks.
  EXPECT_EQ(collection.QRoutines().size(), 1u);
  BundleDownloadCollection::SetBundleLoader({});
}

// --- QRoutineBehaviour, on a loaded core whose platform manager delivers the managed calls ---

class Worker : public QRoutineBehaviour {
  KVRT_TYPE(Worker, QRoutineBehaviour, "Worker")

 public:
  // Declaring the copy constructor suppresses the implicit default one, so it has to be written
  // out.
  Worker() = default;
  Worker(const Worker& other) = default;
};

TEST_F(QRoutineTest, QRoutineBehaviourGroupLivesWhileEnabled) {
  coretest::FreshStatics fresh;
  coretest::MakeCore<Core>([](Core& c) { c.platformManager = coretest::MakeTemplate<coretest::FakePlatformManager>("tpl"); });
  t.Frames(1);
  // The behaviour's group depends on a loaded core, so going on without one would only produce
  // misleading failures.
  ASSERT_TRUE(Core::Loaded());
  V log;
  auto* worker = Engine::GameObject::Create("Crate")->AddComponent<Worker>();
  t.Frames(2);
  ASSERT_TRUE(worker->BehaviourGroup());
  EXPECT_EQ(worker->BehaviourGroup()->Name(), "Crate Worker Behaviour");
  EXPECT_EQ(worker->ParentGroup(), QRoutineBehaviour::DefaultParentGroup());
  EXPECT_EQ(worker->ParentGroup()->Name(), "Default Behaviours");
  auto r = worker->StartQRoutine(Frames(100));
  r->SetCanceledAction([&](QRoutine&) { log.push_back("canceled"); });
  t.Frames(2);
  // Holds the group in a local, because the behaviour lets go of it when disabled and `Removed`
  // could not be checked otherwise.
  auto group = worker->BehaviourGroup();
  worker->SetEnabled(false);
  t.Frames(2);
  EXPECT_EQ(log, (V{"canceled"}));
  EXPECT_TRUE(group->Removed());
  EXPECT_FALSE(worker->BehaviourGroup());
  // A start makes the group again.
  auto again = worker->StartQRoutine(Frames(1));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->parentGroup(), worker->BehaviourGroup());
}

}  // namespace
