// The second bundle manager on the splash session's loopback content host: multi-bundle look-ups
// and their fallback, the five-second unload after the last user, entries seen while
// downloading, important failures restarting with codes 10 and 13, failed entries answered at
// once until ClearFailedBundles, the scheduler groups and their cap, the download collection's
// loader, and the cache prune by total age.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BundleSession.h"
#include "content/CoreBundleManager2.h"
#include "content/CoreBundleManager2Extensions.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLoadingManager.h"
#include "core/CorePlatformManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/routines/BundleDownloadCollection.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "data/charts/ManifestChartData.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/ImageCodec.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "support/FaultFs.h"

namespace fs = std::filesystem;

namespace {

using bundletest::BundleRecord;
using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using State = CoreBundleManager2::LoadedAssetBundleState;

// Sends requests to CoreBundleManager2 and follows each from its routine through the manager's
// entry to the caller's handler. Bundles come from files written to the cache or from replies
// routed on the session's server. Entries live in static tables, one per load type and keyed by
// def ID, and outlast the request that made them, so the tests read state, reference counts and
// removal there. The fixture resets those statics, starts the manager and adds a component that
// runs its unload pass. Most tests then start a load and run frames until its routine stops.
std::string TextBundle(const std::string& folder, const std::string& text) {
  return EncodeBundle({{6, "assets/bundledassets/" + folder + "/text.txt", "", text}});
}

// The multi-bundle "ui/shared/icons": its template's table names /moon/ and /star/.
std::string IconsBundle() {
  const std::string prefix = "assets/bundledassets/ui/shared/icons/";
  // Each row ties an ID to the path of another asset in the same bundle, so the paths must match
  // the records written below. There is no row for /sun/, which one of the failure cases relies
  // on.
  const std::string table = R"({"name":"Icons","components":[{"type":"MultiBundle","fields":{"assets":[)"
                            R"({"bundleID":"/moon/","asset":{"asset":")" + prefix + R"(moon.txt"}},)"
                            R"({"bundleID":"/star/","asset":{"asset":")" + prefix + R"(star.txt"}}]}}]})";
  return EncodeBundle({{1, prefix + "icons.prefab", "", table},
                       {6, prefix + "moon.txt", "", "multi moon"},
                       {6, prefix + "star.txt", "", "multi star"}});
}

// Calls the unload pass every frame, as a core's managed pass does.
class UnloadPass : public Engine::Behaviour {
  KVRT_TYPE(UnloadPass, Behaviour, "Tests.UnloadPass")

 public:
  void Update() override {
    // The instance is asked for every frame because a test may reset the manager while this
    // component lives on.
    if (CoreBundleManager2* manager = CoreBundleManager2::coreInstance()) manager->MUpdate();
  }
};

class CoreBundleManager2Test : public BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so it has to be checked
    // before building on the session.
    if (HasFatalFailure()) return;
    CoreBundleManager2::CoreReset();
    Engine::GameObject* object = Engine::GameObject::Create("BundleManager2");
    manager2_ = object->AddComponent<CoreBundleManager2>();
    // Without this component nothing in the fixture would call MUpdate, and the tests of the
    // five-second unload depend on it.
    object->AddComponent<UnloadPass>();
    manager2_->InitInternal();
    GCR::instance()->StartCoroutine(manager2_->InitRoutine());
    // InitRoutine runs over several frames; the scheduler group's appearance is taken as the sign
    // that requests can be queued.
    ASSERT_TRUE(Frames([this] { return manager2_->BundleManagerGroup() != nullptr; }));
  }
  void TearDown() override {
    // Close the bundles while the tables still list them, then drop the statics; the session they
    // were loaded through goes last.
    CoreBundleManager2::ForceUnloadAllAssetBundles();
    CoreBundleManager2::CoreReset();
    // The collection's loader is static as well, so it is emptied to keep it from reaching this
    // test's manager later.
    BundleDownloadCollection::SetBundleLoader({});
    BundleSession::TearDown();
  }

  // What a result handler heard. The count tells a handler that was never called from one called
  // with null, and none tells a null asset from one with empty text.
  struct Answer {
    int calls = 0;
    std::string text;
    bool none = false;
  };
  // The handler keeps a reference to the answer, so the answer must outlive the routine; callers
  // wait for the end before it goes out of scope.
  QRoutinePtr LoadText(const std::string& id, Engine::GameObject* user, Answer& answer,
                       CoreBundleManager2::EntryHandler entryHandler = {}) {
    return CoreBundleManager2::LoadBundledAsset<Engine::TextAsset>(
        id, user,
        [&answer](Engine::TextAsset* asset) {
          ++answer.calls;
          answer.none = asset == nullptr;
          if (asset) answer.text = asset->text();
        },
        AssetQualityLevel::None, BundlePriority::Normal, std::move(entryHandler));
  }
  // A routine stops running on success, failure and cancelling alike, so this says nothing about
  // the result.
  bool Ended(const QRoutinePtr& routine) {
    return Frames([&] { return !routine->Running(); });
  }
  // Uses find and not the index operator, so that asking about a missing entry does not create an
  // empty one. Null means that no entry is listed.
  static CoreBundleManager2::EntryPtr Standard(const std::string& defId) {
    auto& table = CoreBundleManager2::LoadedAssetBundles(BundleLoadType::LoadAsset);
    const auto at = table.find(defId);
    return at == table.end() ? nullptr : at->second;
  }
  // Puts the bytes where the def looks for its finished download, so the load needs no reply from
  // the server.
  void Cache(const std::string& defId, const std::string& bytes) { WriteBytes(*Def(defId)->BundleCacheFilePath(), bytes); }
  // Read after ResetError is known to hold a value, since the callers dereference it directly.
  const ErrorCode* ResetCode() const { return UI_Reset::instance()->resetErrorCode(); }

  CoreBundleManager2* manager2_ = nullptr;
};

TEST_F(CoreBundleManager2Test, MultiBundleElementsSplitAtTheLastColon) {
  // A missing path and an empty ID are different results: "x:" has a path and an empty ID, while
  // ":star" has no path and keeps its colon in the ID.
  struct Case {
    const char* text;
    std::optional<std::string> path;
    const char* id;
  } cases[] = {
      {"ui/shared/icons:star", "ui/shared/icons", "star"},
      {"a:b:c", "a:b", "c"},
      {"x:", "x", ""},
      {":star", std::nullopt, ":star"},
      {"star", std::nullopt, "star"},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Traced for "a:b:c": the last colon is the split, so the path is "a:b" and the ID "c".
    const auto [path, id] = CoreBundleManager2Extensions::MultiBundleElements(c.text);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(id, c.id);
  }
}

TEST_F(CoreBundleManager2Test, MultiBundleLookupsAndTheFallbackToThePlainBundle) {
  Cache("android_ui_shared_icons", IconsBundle());
  Cache("android_star", TextBundle("star", "plain star"));
  // The def ID tells which bundle answered, which the text alone would not show for a fallback. A
  // null logged line means that no log check is made.
  struct Case {
    const char* id;
    const char* text;
    const char* defId;
    const char* logged;
  } cases[] = {
      {"ui/shared/icons:star", "multi star", "android_ui_shared_icons", nullptr},
      {"ui/shared/icons:moon", "multi moon", "android_ui_shared_icons", nullptr},
      {"/UI/Shared/Icons/:/Star/", "multi star", "android_ui_shared_icons", nullptr},
      {"ui/other/icons:star", "plain star", "android_star",
       "MultiBundle ui/other/icons requested but there is no def found for it, falling back to non multi bundle for star"},
      {"star", "plain star", "android_star", nullptr},
  };
  // One user for all the cases keeps the entries in use, so later cases also cover requests for a
  // bundle that is already open.
  Engine::GameObject* user = Engine::GameObject::Create("User");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared for each case, so that a count of one belongs to this request alone.
    t_->log().Clear();
    Answer answer;
    std::string entryDef;
    const auto routine = LoadText(c.id, user, answer, [&](CoreBundleManager2::LoadedAssetBundleEntry& entry) {
      entryDef = entry.bundleDef->defID;
    });
    ASSERT_TRUE(Ended(routine));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.text, c.text);
    // For "ui/other/icons:star" the path has no def and is dropped, and the remaining "star" leads
    // to android_star.
    EXPECT_EQ(entryDef, c.defId);
    ASSERT_NE(Standard(c.defId), nullptr);
    EXPECT_EQ(Standard(c.defId)->state, State::Ready);
    if (c.logged) {
      EXPECT_EQ(Logged(c.logged), 1u);
    }
  }
  // Falling back counts as a normal load and must not raise a reset.
  EXPECT_FALSE(ResetError().has_value());
}

TEST_F(CoreBundleManager2Test, UnloadedFiveSecondsAfterTheLastUserUnlessANewOneCame) {
  Cache("android_star", TextBundle("star", "plain star"));
  Engine::GameObject* first = Engine::GameObject::Create("First");
  Answer answer;
  ASSERT_TRUE(Ended(LoadText("star", first, answer)));
  // Held separately from the table, so its reference count can still be read whatever the table
  // does.
  const auto entry = Standard("android_star");
  ASSERT_NE(entry, nullptr);
  // Watches the bundle itself, to show that leaving the table also closes it.
  const Engine::Ref<Engine::AssetBundle> bundle = entry->assetBundle;
  ASSERT_TRUE(bundle);
  EXPECT_EQ(entry->RefCount(), 1);
  // -1 stands for no running countdown, so it must not be read as time that has already run out.
  EXPECT_EQ(entry->TimeLeft(), -1.0f) << "a used entry never times out";

  Engine::Object::Destroy(first);
  // The user is destroyed at the end of a frame, and a later pass has to notice it; two frames
  // cover both.
  t_->Frames(2);
  EXPECT_EQ(entry->RefCount(), 0);
  t_->Frames(4 * 60);  // four seconds
  EXPECT_NE(Standard("android_star"), nullptr);
  EXPECT_TRUE(bundle);
  // 2 + 240 + 70 frames come to 312, about 5.2 seconds at 60 frames a second.
  t_->Frames(70);  // past five seconds
  EXPECT_EQ(Standard("android_star"), nullptr);
  EXPECT_FALSE(bundle) << "the bundle is closed";

  // Again, with a second user coming three seconds after the first went away.
  Engine::GameObject* again = Engine::GameObject::Create("Again");
  Answer second;
  ASSERT_TRUE(Ended(LoadText("star", again, second)));
  EXPECT_EQ(second.text, "plain star");
  Engine::Object::Destroy(again);
  // 180 frames use up three of the five seconds, so the countdown is running when the next user
  // arrives.
  t_->Frames(3 * 60);
  Engine::GameObject* later = Engine::GameObject::Create("Later");
  Answer third;
  ASSERT_TRUE(Ended(LoadText("star", later, third)));
  EXPECT_EQ(third.text, "plain star");
  // Ten seconds is twice the limit: had the old countdown gone on after the new user came, the
  // entry would be gone by now.
  t_->Frames(10 * 60);
  ASSERT_NE(Standard("android_star"), nullptr);
  EXPECT_EQ(Standard("android_star")->RefCount(), 1);
  EXPECT_TRUE(Standard("android_star")->assetBundle);
}

TEST_F(CoreBundleManager2Test, AnEntryIsListedWhileItsBundleDownloads) {
  FaultHttpServer::Reply slow = FaultHttpServer::Reply::Ok(TextBundle("star", "downloaded star"));
  // The delay is real time, long enough for the loop below to catch the entry between its creation
  // and the arrival of the data.
  slow.delay = std::chrono::milliseconds(400);
  server_->Route(PathOf("android_star"), slow);
  EXPECT_FALSE(CoreBundleManager2::HasLoadedBundledAsset("star", BundleLoadType::LoadAsset, AssetQualityLevel::None));
  Answer answer;
  const auto routine = LoadText("star", Engine::GameObject::Create("User"), answer);
  ASSERT_TRUE(Frames([] { return Standard("android_star") && Standard("android_star")->state == State::Downloading; }));
  // True as soon as the entry is listed, so a caller must not take it to mean that the asset can
  // be used already.
  EXPECT_TRUE(CoreBundleManager2::HasLoadedBundledAsset("star", BundleLoadType::LoadAsset, AssetQualityLevel::None));
  // Load types have separate tables: the same bundle downloading for LoadAsset is unknown to
  // GlobalAsset.
  EXPECT_FALSE(CoreBundleManager2::HasLoadedBundledAsset("star", BundleLoadType::GlobalAsset, AssetQualityLevel::None));
  ASSERT_TRUE(Ended(routine));
  EXPECT_EQ(answer.text, "downloaded star");
  // Progress runs up to 100, not to 1.
  EXPECT_EQ(Standard("android_star")->progress, 100.0f);
  // A download is also stored under the def's cache path, where later loads find it.
  EXPECT_TRUE(fs::exists(*Def("android_star")->BundleCacheFilePath()));
  // The loading manager's log of the open bundles lists the entry.
  const auto listed = CoreLoadingManager::hooks().loadedBundles();
  EXPECT_NE(std::find(listed.begin(), listed.end(), std::pair<std::string, std::string>("android_star", "LoadAsset Ready")),
            listed.end());

  // An ID without a def is answered false with a log line; it is not an error for the caller.
  EXPECT_FALSE(CoreBundleManager2::HasLoadedBundledAsset("nothing/here", BundleLoadType::LoadAsset, AssetQualityLevel::None));
  EXPECT_EQ(Logged("Can't find manifestdef for nothing/here"), 1u);
}

// One failure of an important bundle per case (a reset is presented once per session).
struct FailureCase {
  const char* name;
  const char* id;      // the request
  const char* defId;   // its entry
  int status;          // the download's reply; 0: the file is cached as `bytes`
  std::string bytes;
  std::vector<std::string> logged;
  State state;
  int code;
};

// Each failure is a test of its own with its own session, which the one reset per session makes
// necessary.
class CoreBundleManager2FailureTest : public CoreBundleManager2Test, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CoreBundleManager2FailureTest, AnImportantFailureRestartsWithItsCode) {
  const FailureCase& c = GetParam();
  const fs::path file = *Def(c.defId)->BundleCacheFilePath();
  // Either the server refuses and no file exists, or a file is already cached and the failure
  // comes from its contents.
  if (c.status) server_->Route(PathOf(c.defId), FaultHttpServer::Reply::Status(c.status));
  else WriteBytes(file, c.bytes);
  Answer answer;
  // A load may be asked for without a user object.
  ASSERT_TRUE(Ended(LoadText(c.id, nullptr, answer)));
  // A failed load still calls its handler, once and with null, so callers waiting for an answer
  // are not left hanging.
  EXPECT_EQ(answer.calls, 1);
  EXPECT_TRUE(answer.none);
  for (const std::string& line : c.logged) EXPECT_EQ(Logged(line), 1u) << line;
  ASSERT_NE(Standard(c.defId), nullptr);
  EXPECT_EQ(Standard(c.defId)->state, c.state);
  // Were a bad file kept, the restarted game would read it again and fail in the same way.
  EXPECT_FALSE(fs::exists(file)) << "the cached file is deleted";
  // Stops here if no reset came, because the following lines dereference the error and its code.
  ASSERT_TRUE(ResetError().has_value());
  EXPECT_EQ(*ResetError(), SplashError::BUNDLE_INCOMPATIBLE);
  // 13 is kept for a bundle that opens but holds no assets; the download, opening and look-up
  // failures in these cases give 10.
  EXPECT_EQ(ResetCode()->Code(), c.code);
  EXPECT_EQ(ResetCode()->Subcode(), std::optional<std::string>(c.defId));
}

const std::string kIconsTemplate = "assets/bundledassets/ui/shared/icons/icons.prefab";

// Only the first case uses the server. NeverOpens cuts a good bundle to its first 40 bytes, and
// the line for retry 9 must appear once. NoAssets is a whole but empty bundle. The last two open
// properly and fail on the template, one for want of a sun row and one for want of the MultiBundle
// component. The names become parts of test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreBundleManager2FailureTest,
    ::testing::Values(
        FailureCase{"DownloadFails", "star", "android_star", 404, "",
                    {"Failed to download: star", "Resetting due to failure to download: star"}, State::FailedToDownload, 10},
        FailureCase{"NeverOpens", "star", "android_star", 0, TextBundle("star", "x").substr(0, 40),
                    {"Failed to load asset bundle android_star, retry #9", "Failed to load: android_star",
                     "Resetting due to failure to load: star"},
                    State::FailedToLoad, 10},
        FailureCase{"NoAssets", "star", "android_star", 0, EncodeBundle({}),
                    {"Unable to find any assets in android_star", "Resetting due to no assets found in: star"},
                    State::FailedToLoad, 13},
        FailureCase{"NoRowInTheMultiBundle", "ui/shared/icons:sun", "android_ui_shared_icons", 0, IconsBundle(),
                    {"Requested asset sun from MultiBundle at ui/shared/icons but no matching asset found (or it can't "
                     "be converted to requested type)",
                     "Unable to load " + kIconsTemplate + " from android_ui_shared_icons",
                     "Resetting due to failure to load asset from : ui/shared/icons:sun"},
                    State::FailedToLoad, 10},
        FailureCase{"NoMultiBundleScript", "ui/shared/icons:star", "android_ui_shared_icons", 0,
                    EncodeBundle({{1, kIconsTemplate, "", R"({"name":"Icons"})"}}),
                    {"Requested a MultiBundle at ui/shared/icons but no MultiBundle found"}, State::FailedToLoad, 10}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

TEST_F(CoreBundleManager2Test, AFailedEntryAnswersNoneUntilClearFailedBundles) {
  server_->Route(PathOf("android_audio_bm2_tone"), FaultHttpServer::Reply::Status(404));
  Answer first;
  ASSERT_TRUE(Ended(LoadText("audio/bm2/tone", nullptr, first)));
  EXPECT_TRUE(first.none);
  EXPECT_EQ(Logged("Failed to download: audio/bm2/tone"), 1u);
  // The same 404 on android_star raises a reset, so the outcome depends on the bundle and not on
  // the kind of failure.
  EXPECT_FALSE(ResetError().has_value()) << "an unimportant bundle only logs";
  ASSERT_EQ(BundleRequests().size(), 1u);

  // From here the server would answer properly, so the second null can only come from the
  // remembered failure.
  server_->Route(PathOf("android_audio_bm2_tone"), FaultHttpServer::Reply::Ok(TextBundle("audio/bm2/tone", "tone")));
  Answer second;
  ASSERT_TRUE(Ended(LoadText("audio/bm2/tone", nullptr, second)));
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.none);
  EXPECT_EQ(Logged("Bundle android_audio_bm2_tone is FailedToDownload, not loading audio/bm2/tone (ClearFailedBundles "
                   "lets it start over)"),
            1u);
  // The failed entry answers by itself, which spares the server a request on every later call.
  EXPECT_EQ(BundleRequests().size(), 1u) << "no new download";

  // Clearing removes the entry from the table, so the next request makes a new one and downloads:
  // the count of requests goes from one to two.
  CoreBundleManager2::ClearFailedBundles();
  EXPECT_EQ(Standard("android_audio_bm2_tone"), nullptr);
  Answer third;
  ASSERT_TRUE(Ended(LoadText("audio/bm2/tone", nullptr, third)));
  EXPECT_EQ(third.text, "tone");
  EXPECT_EQ(BundleRequests().size(), 2u);
}

TEST_F(CoreBundleManager2Test, QualityNoneFollowsTheDevice) {
  Cache("android_playercamera_hq", TextBundle("playercamera_hq", "high"));
  Cache("android_playercamera_mq", TextBundle("playercamera_mq", "medium"));
  // The device quality is shared by the whole process, so the former value is put back at the end.
  const DeviceQualityLevel before = CorePlatformManager::DeviceQuality();
  struct Case {
    DeviceQualityLevel device;
    const char* text;  // High tries _HQ first; Low tries _LQ, plain, _MQ
    const char* defId;
  } cases[] = {{DeviceQualityLevel::High, "high", "android_playercamera_hq"},
               {DeviceQualityLevel::Default, "high", "android_playercamera_hq"},
               {DeviceQualityLevel::Medium, "medium", "android_playercamera_mq"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Drops the entries of the case before, so that the check below sees only what this device
    // level loaded.
    CoreBundleManager2::CoreReset();
    CorePlatformManager::SetDeviceQualityValue(c.device);
    Answer answer;
    // No level is given, so the device decides: High turns PlayerCamera into PlayerCamera_HQ and
    // so android_playercamera_hq, Medium leads to the _mq def, and Default picks the same as High.
    ASSERT_TRUE(Ended(LoadText("PlayerCamera", nullptr, answer)));
    EXPECT_EQ(answer.text, c.text);
    EXPECT_NE(Standard(c.defId), nullptr);
  }
  CorePlatformManager::SetDeviceQualityValue(before);
}

TEST_F(CoreBundleManager2Test, InstantiatedCopiesArePlacedAndUseTheEntry) {
  Cache("android_bm2_window",
        EncodeBundle({{1, "assets/bundledassets/bm2/window/window.prefab", "",
                       R"({"name":"Window","position":{"x":4,"y":5,"z":6},"children":[{"name":"Body"}]})"}}));
  Engine::GameObject* user = Engine::GameObject::Create("User");
  Engine::GameObject* parent = Engine::GameObject::Create("Parent");
  // Parent at 1, 2, 3 and prefab saved at 4, 5, 6: a local position of zero can come from neither
  // of them.
  parent->transform()->SetPosition({1, 2, 3});
  Engine::GameObject* copy = nullptr;
  int calls = 0;
  // The false asks for an inactive copy, which the activeSelf check below confirms.
  const auto routine = CoreBundleManager2Extensions::InstantiateBundledAsset<Engine::GameObject>(
      user, "bm2/window", parent->transform(), false, [&](Engine::GameObject* made) {
        ++calls;
        copy = made;
      });
  ASSERT_TRUE(Ended(routine));
  EXPECT_EQ(calls, 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  const Engine::Vector3 local = copy->transform()->localPosition();
  EXPECT_EQ(local.x, 0.0f);
  EXPECT_EQ(local.y, 0.0f);
  EXPECT_EQ(local.z, 0.0f);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform()->childCount(), 1);
  // Copies are counted in a table of their own, apart from plain asset loads of the same bundle.
  auto& table = CoreBundleManager2::LoadedAssetBundles(BundleLoadType::InstantiateAsset);
  ASSERT_TRUE(table.contains("android_bm2_window"));
  // The copy counts as a user beside the object that asked, so the bundle stays open while either
  // of them exists.
  EXPECT_EQ(table["android_bm2_window"]->RefCount(), 2) << "the user and the copy";
}

TEST_F(CoreBundleManager2Test, GroupsPerPriorityAndObjectWithTwentyFiveStartsAFrame) {
  const auto& group = manager2_->BundleManagerGroup();
  EXPECT_EQ(group->Name(), "BundleManager");
  // The cap applies to the whole manager, across its priorities and user objects.
  EXPECT_EQ(group->MaxRoutinesPerFrame(), 25);
  EXPECT_EQ(group->parentGroup(), QRoutineMaster::MasterGroup());
  std::vector<std::string> names;
  for (const auto& sub : group->SubGroups()) names.push_back(sub->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"High", "Normal", "Low"}));

  Cache("android_star", TextBundle("star", "plain star"));
  Engine::GameObject* user = Engine::GameObject::Create("User");
  std::vector<QRoutinePtr> loads;
  // Sized before the loads begin, because each handler keeps a reference to its element and a
  // growing vector would move them.
  std::vector<Answer> answers(30);
  for (Answer& answer : answers) loads.push_back(LoadText("star", user, answer));
  // The group is chosen by user object and priority together, so asking again with the same pair
  // finds the one the loads were put in.
  EXPECT_EQ(loads.front()->parentGroup(), manager2_->GetQRoutineGroupForSceneObject(user, BundlePriority::Normal));
  EXPECT_EQ(loads.front()->parentGroup()->TargetObject(), user);
  EXPECT_EQ(loads.front()->Name(), "Load star");
  t_->Frames(1);
  int queued = 0;
  for (const auto& load : loads) queued += load->state() == QRoutineState::Queued ? 1 : 0;
  // 30 requests less the 25 that may start in one frame leaves 5 waiting.
  EXPECT_EQ(queued, 5);
  // Waits for the load queued last; the answers are then checked for all thirty.
  ASSERT_TRUE(Frames([&] { return !loads.back()->Running(); }));
  for (const Answer& answer : answers) EXPECT_EQ(answer.text, "plain star");

  // Queued loads of an object that goes away are cancelled.
  Engine::GameObject* gone = Engine::GameObject::Create("Gone");
  Answer never;
  const auto cancelled = LoadText("star", gone, never);
  // Destroyed at once and not at the frame's end, so the load is still queued when its object
  // disappears.
  Engine::Object::DestroyImmediate(gone);
  ASSERT_TRUE(Ended(cancelled));
  EXPECT_TRUE(cancelled->Canceled());
  // Cancelling is silent: unlike a failure it does not call the handler, so code that waits for an
  // answer must look at Canceled.
  EXPECT_EQ(never.calls, 0);
}

TEST_F(CoreBundleManager2Test, TheDownloadCollectionLoadsThroughIt) {
  Cache("android_star", TextBundle("star", "plain star"));
  Engine::GameObject* owner = Engine::GameObject::Create("Owner");
  // No loader is set here, so the collection relies on the one put in place during setup.
  BundleDownloadCollection collection(owner);
  std::string text;
  // An unknown bundle gives a null routine and not one that fails later, so the result must be
  // checked before it is waited on.
  EXPECT_EQ(collection.AddBundleLoadIfExists<Engine::TextAsset>("no/such/bundle", [](Engine::TextAsset*) {}), nullptr);
  const auto load = collection.AddBundleLoadIfExists<Engine::TextAsset>(
      "star", [&](Engine::TextAsset* asset) { text = asset ? asset->text() : "none"; });
  ASSERT_NE(load, nullptr);
  ASSERT_TRUE(Ended(load));
  EXPECT_EQ(text, "plain star");
  EXPECT_TRUE(CoreBundleManager2::BundleExists("star"));
  EXPECT_FALSE(CoreBundleManager2::BundleExists("no/such/bundle"));
}

TEST_F(CoreBundleManager2Test, PruneDeletesByTotalAgeAndResetsWhenSpaceStaysShort) {
  const fs::path cache = ManifestChartData::BundleCacheFolderPath();
  const fs::path tar = ManifestChartData::BundleTarCacheFolderPath();
  // One reading of the clock for all the files keeps their ages exact relative to each other.
  const auto now = fs::file_time_type::clock::now();
  struct File {
    fs::path path;
    std::chrono::hours age;
    bool stays;
  } files[] = {
      {cache / "old.bundle", std::chrono::hours(30), false},  // hours component 6: kept by the old rule
      {cache / "new.bundle", std::chrono::hours(1), true},
      {tar / "old_tar.bundle", std::chrono::hours(30), false},
      {tar / "android_bundles_tar_0.s0.bundle", std::chrono::hours(30), true},  // an archive marker
  };
  for (const File& f : files) {
    WriteBytes(f.path, "bytes");
    // Set after writing, since writing would bring the file time back to now. 30 hours lies over
    // the 24-hour limit and 1 hour under it.
    fs::last_write_time(f.path, now - f.age);
  }
  // False although two files were deleted, so the answer does not say whether anything was
  // removed.
  EXPECT_FALSE(manager2_->PruneBundleCache(24));
  for (const File& f : files) {
    SCOPED_TRACE(f.path.string());
    EXPECT_EQ(fs::exists(f.path), f.stays);
  }
  EXPECT_TRUE(manager2_->PruneBundleCache(24, 1)) << "one byte fits";
  EXPECT_FALSE(ResetError().has_value());

  // 2 to the power of 60 bytes is more than the disk can offer. The type is spelled out because
  // shifting a plain int that far is undefined. The last argument, false, turns the shortage into
  // a mere answer with no reset.
  EXPECT_FALSE(manager2_->PruneBundleCache(24, int64_t{1} << 60, false));
  EXPECT_FALSE(ResetError().has_value());

  // A folder that cannot be listed (a link to itself) answers false and is logged.
  const fs::path kept = cache.string() + ".kept";
  // The real folder is moved aside so that its name can be taken by the link.
  fs::rename(cache, kept);
  // A link to itself cannot be resolved, so listing fails whatever rights the test runs with.
  fs::create_directory_symlink(cache, cache);
  EXPECT_FALSE(manager2_->PruneBundleCache(24, int64_t{1} << 60, false));
  EXPECT_EQ(Logged("Pruning the bundle cache failed: "), 1u);
  EXPECT_FALSE(ResetError().has_value());
  // The same failure with the reset allowed: a folder that cannot be listed must still lead to the
  // out-of-space reset.
  EXPECT_FALSE(manager2_->PruneBundleCache(24, int64_t{1} << 60, true));
  // Put the folder back before the assertion, which would leave the test early on failure.
  // Removing a link deletes the link alone.
  fs::remove(cache);
  fs::rename(kept, cache);
  ASSERT_TRUE(ResetError().has_value());
  EXPECT_EQ(*ResetError(), SplashError::OUT_OF_SPACE);
  // The subcode is the number of bytes asked for, 2 to the power of 60, in decimal.
  EXPECT_EQ(ResetCode()->Subcode(), std::optional<std::string>("1152921504606846976"));
}

TEST_F(CoreBundleManager2Test, GlobalAssetsStayAndGlobalPacksLoadTheirTextures) {
  const uint8_t pixels[4] = {255, 0, 0, 255};
  const std::vector<uint8_t> png = Engine::ImageCodec::EncodePng(pixels, 1, 1, 4);
  const std::string prefix = "assets/bundledassets/ui/shared/icons/";
  Cache("android_star", TextBundle("star", "global star"));
  // One good image, one text and one broken image: the text is passed over, and the broken image
  // costs a log line without failing the rest of the pack.
  Cache("android_ui_shared_icons", EncodeBundle({{3, prefix + "dot.png", "", std::string(png.begin(), png.end())},
                                                 {6, prefix + "notes.txt", "", "skipped"},
                                                 {3, prefix + "broken.png", "", "not an image"}}));
  std::string text;
  ASSERT_TRUE(Ended(CoreBundleManager2::LoadGlobalAsset<Engine::TextAsset>(
      "star", nullptr, [&](Engine::TextAsset* asset) { text = asset ? asset->text() : "none"; })));
  EXPECT_EQ(text, "global star");
  int packCalls = 0;
  // Starts as something other than null, so that finding null later proves the handler wrote it.
  Engine::Object* packAnswer = manager2_;
  ASSERT_TRUE(Ended(CoreBundleManager2::LoadGlobalAsset<Engine::Object>("ui/shared/icons", nullptr, [&](Engine::Object* o) {
    ++packCalls;
    packAnswer = o;
  })));
  EXPECT_EQ(packCalls, 1);
  EXPECT_EQ(packAnswer, nullptr) << "a pack answers none";
  EXPECT_EQ(Logged("Unable to load " + prefix + "broken.png from android_ui_shared_icons"), 1u);
  // A reference to the live table, so the sizes read further down follow the unloading.
  auto& global = CoreBundleManager2::LoadedAssetBundles(BundleLoadType::GlobalAsset);
  ASSERT_TRUE(global.contains("android_star"));
  ASSERT_TRUE(global.contains("android_ui_shared_icons"));
  EXPECT_TRUE(global["android_ui_shared_icons"]->assetBundle->Contains(prefix + "dot.png"));
  // Ten seconds without any user would have closed a LoadAsset entry twice over.
  t_->Frames(10 * 60);
  EXPECT_EQ(global.size(), 2u) << "global entries outlast the unload pass";
  const Engine::Ref<Engine::AssetBundle> open = global["android_star"]->assetBundle;
  // Since the timed pass leaves them alone, global bundles stay open until they are unloaded by
  // type.
  CoreBundleManager2::UnloadAllAssetBundlesOfType(BundleLoadType::GlobalAsset);
  EXPECT_TRUE(global.empty());
  EXPECT_FALSE(open);
}

TEST_F(CoreBundleManager2Test, ALevelBundleOpensForTheSceneLoader) {
  Cache("android_levels_forest", EncodeBundle({{2, "assets/bundledassets/levels/forest/bm2forest.scene",
                                                R"({"scene":"BM2Forest"})", R"({"roots":[{"name":"Ground"}]})"}},
                                               true));
  State seen = State::Init;
  // Medium is asked for and the plain def android_levels_forest answers, so a level needs no
  // variant for the requested quality.
  const auto routine = CoreBundleManager2::LoadBundledLevel("Levels/Forest", AssetQualityLevel::Medium,
                                                            [&](CoreBundleManager2::LoadedAssetBundleEntry& entry) {
                                                              seen = entry.state;
                                                            });
  // Levels are queued with High priority and, having no user, in the group for a null object.
  EXPECT_EQ(routine->parentGroup(), manager2_->GetQRoutineGroupForSceneObject(nullptr, BundlePriority::High));
  EXPECT_EQ(routine->Name(), "Load Level Levels/Forest");
  ASSERT_TRUE(Ended(routine));
  EXPECT_EQ(seen, State::Init) << "the entry handler hears the new entry";
  auto& levels = CoreBundleManager2::LoadedAssetBundles(BundleLoadType::Level);
  ASSERT_TRUE(levels.contains("android_levels_forest"));
  // Ready here means open: no asset is taken out, and the scene loader can find the scene by name
  // only while the bundle stays open.
  EXPECT_EQ(levels["android_levels_forest"]->state, State::Ready);
  Engine::SceneManager::LoadScene("BM2Forest");
  // The scene's objects are looked for after frames have passed, since the load is not complete
  // when LoadScene returns.
  t_->Frames(2);
  EXPECT_NE(Engine::GameObject::Find("Ground"), nullptr);
  // Level bundles are closed by this call; the scene built from one no longer needs it.
  CoreBundleManager2::UnloadAllLevelAssetBundles();
  EXPECT_TRUE(levels.empty());
  EXPECT_NE(Engine::GameObject::Find("Ground"), nullptr) << "a loaded scene stays";
}

TEST_F(CoreBundleManager2Test, FilesAndLocalAssets) {
  const fs::path folder = ManifestChartData::BundleCacheFolderPath();
  WriteBytes(folder / "present.bundle", "x");
  // The name must match in case even where the file system ignores it, and a missing folder
  // answers false without an error.
  struct Case {
    std::string path;
    bool exists;
  } cases[] = {{(folder / "present.bundle").string(), true},
               {(folder / "Present.bundle").string(), false},
               {(folder / "absent.bundle").string(), false},
               {(folder / "missing" / "present.bundle").string(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CoreBundleManager2::FastFileExists(c.path), c.exists);
  }
  // The High level looks in the folder with the _HQ ending, so "ui/icon/" leads to ui/icon_HQ.
  const fs::path local = Engine::Application::dataPath() / "BundledAssets" / "ui" / "icon_HQ";
  fs::create_directories(local);
  // The ending is recognised in upper case too, so this file does not count as an asset.
  WriteBytes(local / "icon.png.META", "");
  EXPECT_FALSE(CoreBundleManager2::HasLocalAssetAtPath("ui/icon/", AssetQualityLevel::High)) << "only a meta file";
  WriteBytes(local / "icon.png", "");
  EXPECT_TRUE(CoreBundleManager2::HasLocalAssetAtPath("ui/icon/", AssetQualityLevel::High));
  EXPECT_FALSE(CoreBundleManager2::HasLocalAssetAtPath("ui/other/", AssetQualityLevel::High));
  // No value at all, as opposed to an empty list, marks local loading as unavailable here.
  EXPECT_EQ(CoreBundleManager2::GetLocalAssetsAtPath<Engine::TextAsset>("ui/icon"), std::nullopt);
  EXPECT_EQ(Logged("Attempted to load local assets instead of bundle on device: " +
                   Engine::Application::dataPath().string() + "/ui/icon"),
            1u);
}

// In local-files mode every load ends its entry loaded or failed, a load without a result
// handler too, so no entry stays Loading for a later request to wait on.
TEST_F(CoreBundleManager2Test, LocalFileLoadsNeverLeaveTheirEntryLoading) {
  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  ASSERT_NE(settings, nullptr);
  // The settings object is shared, so the mode is remembered and put back at the end.
  const BundleManagerMode mode = settings->bundleMode;
  // Changed only now, after the fixture has started the manager in its usual mode.
  settings->bundleMode = BundleManagerMode::LocalFiles;
  Engine::GameObject* user = Engine::GameObject::Create("User");
  // The empty handler is the point of this load: without anyone to tell, the entry still has to
  // reach a final state.
  const QRoutinePtr silent = CoreBundleManager2::LoadBundledAsset<Engine::TextAsset>("ui/local", user, {});
  ASSERT_TRUE(Ended(silent));
  // In this mode the entry is listed under the requested path itself, not under an android_ def
  // ID.
  ASSERT_NE(Standard("ui/local"), nullptr);
  EXPECT_EQ(Standard("ui/local")->state, State::FailedToLoad);
  EXPECT_EQ(Logged("Null result parameter for when loading ui/local as type LoadAsset"), 1u);

  Answer answer;
  // A second request for the same path meets the entry left by the first; had that stayed Loading,
  // this routine would wait without end.
  const QRoutinePtr heard = LoadText("ui/local", user, answer);
  ASSERT_TRUE(Ended(heard));
  EXPECT_EQ(answer.calls, 1);
  EXPECT_TRUE(answer.none) << "no source folders in a client run";
  EXPECT_EQ(Standard("ui/local")->state, State::FailedToLoad);
  settings->bundleMode = mode;
}

TEST_F(CoreBundleManager2Test, CachedSpritesAreCopiedAndMissingShadersLogged) {
  auto* texture = Engine::Asset::Make<Engine::Texture2D>(4, 4);
  auto* sprite = Engine::Asset::Make<Engine::Sprite>(texture, Engine::Rect{0, 0, 4, 4}, Engine::Vector2{0.5f, 0.5f}, 100.0f,
                                                     Engine::Vector4{});
  // Kept under its path as the source for copies; the sprite itself is not handed out.
  manager2_->SetCachedSprite("ui/icons/star", sprite);
  Engine::Sprite* first = manager2_->GetCachedSpriteInstance("ui/icons/star");
  Engine::Sprite* second = manager2_->GetCachedSpriteInstance("ui/icons/star");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, sprite);
  // Every request gets a sprite of its own, so a caller may change or destroy it without touching
  // another's.
  EXPECT_NE(first, second);
  // The copies share the texture, so they cost no further image memory, but destroying that
  // texture would affect them all.
  EXPECT_EQ(first->texture(), texture);
  EXPECT_EQ(manager2_->GetCachedSpriteInstance("ui/icons/moon"), nullptr);

  // A missing shader is answered with null and one log line, so the caller needs its own fallback.
  EXPECT_EQ(manager2_->GlobalShaderFind("Hidden/NoSuchShader"), nullptr);
  EXPECT_EQ(Logged("Unable to find global shader with name Hidden/NoSuchShader"), 1u);
}

}  // namespace
