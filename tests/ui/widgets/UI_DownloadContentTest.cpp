// Downloaded pictures and models out of real bundle files in the cache: the kit texture and raw
// image filled through the object cache, the picture kept or dropped on disable by the device's
// quality, and models chosen by their calendar def and cleared on disable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BundleSession.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/CorePlatformManager.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/widgets/UI_DownloadAndAssignImage.h"
#include "ui/widgets/UI_DownloadAndAttachModel.h"
#include "util/Base64.h"

namespace {

using bundletest::BundleSession;

// The splash start loads no main core, so no manager makes the managed calls: the tests make
// them in the engine's order around the object's activation.
void EnableManaged(ManagedBehaviour* behaviour) {
  // The object is activated first, because the managed call is made on a behaviour whose object is
  // already active.
  behaviour->gameObject()->SetActive(true);
  behaviour->MOnEnable();
}
void DisableManaged(ManagedBehaviour* behaviour) {
  // By the time MOnDisable runs the object is already inactive, so the behaviour has to clean up
  // without relying on being active.
  behaviour->gameObject()->SetActive(false);
  behaviour->MOnDisable();
}
using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;

// Runs image holders against a real bundle file and an object cache. The splash start provides
// neither cache nor managed calls, so SetUp creates the cache and the tests drive the holders by
// hand.
class UI_DownloadAndAssignImageTest : public BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the session is used.
    if (HasFatalFailure()) return;
    ASSERT_NE(CorePlatformManager::coreInstance(), nullptr);
    auto* cache = GameObject::Create("ObjectCacheManager")->AddComponent<ObjectCacheManager>();
    // Does by hand what start-up would do for the cache: it is initialised and marked as loaded
    // before any holder asks it for a picture.
    cache->InitInternal();
    cache->loaded = true;
    t_->Frames(2);
    // Image def 90502 shows "Images/Icon": a 4 x 2 picture.
    WriteBytes(*Def("android_images_icon")->BundleCacheFilePath(),
               EncodeBundle({{3, "assets/bundledassets/images/icon/icon.png", "",
                              Base64::Decode("iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAYAAAB/qH1jAAAAEklEQVR4nGP4z8DwHxkzoAsAAA8hD/"
                                             "EEN8afAAAAAElFTkSuQmCC")}}));
  }
  // An inactive picture holder with its groups; activate it to start.
  UI_DownloadAndAssignImage* MakeHolder(const std::string& imageDefId) {
    GameObject* holder = GameObject::Create("Picture");
    // Inactive until EnableManaged, so tests can still change flags and places after MakeHolder
    // returns.
    holder->SetActive(false);
    holder->AddComponent<Engine::UITexture>();
    auto* image = holder->AddComponent<UI_DownloadAndAssignImage>();
    image->textureToAssign = imageDefId;
    image->groupLoading = Group("Loading", false);
    // Starts shown, so that a test can see it being hidden while the picture loads and shown again
    // afterwards.
    image->groupOnWhenLoadingComplete = Group("Done", true);
    // Counts arrivals over all holders of a test. A holder with both a kit texture and a raw image
    // adds two for one load.
    image->OnDownloaded = [this] { ++downloaded_; };
    // Called last, when the fields are set, and before the first enable, as the engine would do
    // it.
    image->MAwake();
    return image;
  }
  static GameObject* Group(const char* name, bool shown) {
    GameObject* group = GameObject::Create(name);
    group->SetActive(shown);
    return group;
  }
  static Engine::UITexture* Kit(UI_DownloadAndAssignImage* image) { return image->GetComponent<Engine::UITexture>(); }
  int downloaded_ = 0;
};

TEST_F(UI_DownloadAndAssignImageTest, KitTextureAndRawImageGetThePictureWithTheLoadingGroupMeanwhile) {
  UI_DownloadAndAssignImage* image = MakeHolder("90502");
  image->makePixelPerfect = true;
  auto* raw = GameObject::Create("Raw")->AddComponent<Engine::RawImage>();
  image->rawImage = raw;
  EnableManaged(image);
  bool loadingShown = false, doneShownWhileLoading = false;
  // Waits for two arrivals, one for the kit texture and one for the raw image. The groups are
  // watched in each frame, since the loading state is gone once the wait ends.
  ASSERT_TRUE(Frames([&] {
    if (image->groupLoading->activeSelf()) {
      loadingShown = true;
      // The flag sticks once set, so a single frame with both groups visible is enough to fail the
      // test.
      doneShownWhileLoading |= image->groupOnWhenLoadingComplete->activeSelf();
    }
    return downloaded_ == 2;
  }));
  EXPECT_TRUE(loadingShown);
  EXPECT_FALSE(doneShownWhileLoading);
  EXPECT_FALSE(Kit(image)->mainTexture.empty());
  // The size is that of the 4 by 2 picture in the bundle, which the kit texture takes because
  // makePixelPerfect is set.
  EXPECT_EQ(Kit(image)->width, 4);
  EXPECT_EQ(Kit(image)->height, 2);
  EXPECT_FALSE(raw->texture.empty());
  EXPECT_FALSE(image->groupLoading->activeSelf());
  EXPECT_TRUE(image->groupOnWhenLoadingComplete->activeSelf());

  // By default a disable drops the kit texture's picture (the raw image keeps its own) and the
  // next enable fetches it again.
  DisableManaged(image);
  EXPECT_TRUE(Kit(image)->mainTexture.empty());
  EXPECT_FALSE(raw->texture.empty());
  EnableManaged(image);
  // The count goes from 2 to 3 and not to 4: just the kit texture lost its picture, so the raw
  // image is not filled again.
  ASSERT_TRUE(Frames([&] { return downloaded_ == 3; }));
  EXPECT_FALSE(Kit(image)->mainTexture.empty());
}

// Goes through the flags and device levels. The plain flag drops the picture even on a High
// device; the low-quality flag does so on Low and Lowest but not on Medium.
TEST_F(UI_DownloadAndAssignImageTest, DisableKeepsOrDropsThePictureByFlagsAndDeviceQuality) {
  struct Case {
    const char* name;
    bool destroyOnDisable, destroyOnDisableLQ;
    DeviceQualityLevel device;
    bool kept;
  } cases[] = {{"no flag", false, false, DeviceQualityLevel::Low, true},
               {"low-quality flag, Medium device", false, true, DeviceQualityLevel::Medium, true},
               {"low-quality flag, Low device", false, true, DeviceQualityLevel::Low, false},
               {"low-quality flag, Lowest device", false, true, DeviceQualityLevel::Lowest, false},
               {"always", true, false, DeviceQualityLevel::High, false}};
  // The device quality is static and outlives the test, so it is saved here and put back at the
  // end.
  const DeviceQualityLevel before = CorePlatformManager::DeviceQuality();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorePlatformManager::SetDeviceQualityValue(c.device);
    UI_DownloadAndAssignImage* image = MakeHolder("90502");
    image->destroyOnDisable = c.destroyOnDisable;
    image->destoryOnDisableLQ = c.destroyOnDisableLQ;
    // The counter runs on across the cases, so each one compares with its own starting value.
    const int arrived = downloaded_;
    EnableManaged(image);
    ASSERT_TRUE(Frames([&] { return downloaded_ == arrived + 1; }));
    // Kept by name, so that a kept picture is compared with the very one shown before and not
    // merely checked for being there.
    const std::string shown = Kit(image)->mainTexture;
    ASSERT_FALSE(shown.empty());
    DisableManaged(image);
    EXPECT_EQ(Kit(image)->mainTexture, c.kept ? shown : "");
    EnableManaged(image);
    // Enough frames for a dropped picture to come back, since the object cache has served it
    // before; a kept one gets the same time to show that no second request arrives.
    t_->Frames(3);
    // A kept picture is not asked for again; a dropped one is.
    EXPECT_EQ(downloaded_, arrived + (c.kept ? 1 : 2));
    EXPECT_EQ(Kit(image)->mainTexture.empty(), false);
  }
  CorePlatformManager::SetDeviceQualityValue(before);
}

// Covers two reasons not to load: an image def that does not exist, and a valid def on an object
// with neither a kit texture nor a raw image. In both cases the loading group must stay hidden, as
// nothing would ever hide it again.
TEST_F(UI_DownloadAndAssignImageTest, UnknownDefOrNoPlaceLoadsNothing) {
  UI_DownloadAndAssignImage* unknown = MakeHolder("99999");
  EnableManaged(unknown);
  GameObject* bare = GameObject::Create("Bare");
  bare->SetActive(false);
  auto* noPlace = bare->AddComponent<UI_DownloadAndAssignImage>();
  noPlace->textureToAssign = "90502";
  noPlace->groupLoading = Group("Loading", false);
  noPlace->MAwake();
  EnableManaged(noPlace);
  t_->Frames(5);
  EXPECT_EQ(downloaded_, 0);
  EXPECT_TRUE(Kit(unknown)->mainTexture.empty());
  EXPECT_FALSE(unknown->groupLoading->activeSelf());
  EXPECT_FALSE(noPlace->groupLoading->activeSelf());
}

TEST_F(UI_DownloadAndAssignImageTest, PictureArrivingAfterTheObjectWentInactiveIsDropped) {
  UI_DownloadAndAssignImage* image = MakeHolder("90502");
  // Rules out the disable flag as the reason for the empty texture, so the result depends on the
  // state at arrival alone.
  image->destroyOnDisable = false;
  GameObject* parent = GameObject::Create("Window");
  image->transform()->SetParent(parent->transform(), false);
  EnableManaged(image);
  // Switching off the parent leaves the holder's own flag on, and no MOnDisable is called. The
  // holder can learn that it is hidden only from its state in the hierarchy when the picture
  // arrives.
  parent->SetActive(false);
  // The callback still comes for a picture that is dropped, so waiting for the count works here
  // too.
  ASSERT_TRUE(Frames([&] { return downloaded_ == 1; }));
  EXPECT_TRUE(Kit(image)->mainTexture.empty());
}

// --- models ---

class UI_DownloadAndAttachModelTest : public BundleSession {
 protected:
  // Writes one model for each of the two defs but an attachment for the gems only, which is why
  // the tests expect a child below the gems and none below the room.
  void SetUp() override {
    BundleSession::SetUp();
    if (HasFatalFailure()) return;
    // Bundle-id def 42603 is "/Currency/Gems", 42604 "/UI/Customizer/Room".
    WriteBytes(*Def("android_currency_gems_model")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/currency/gems/model/gems.prefab", "", R"({"name":"Gems"})"}}));
    WriteBytes(*Def("android_currency_gems_attachment")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/currency/gems/attachment/pile.prefab", "", R"({"name":"Pile"})"}}));
    WriteBytes(*Def("android_ui_customizer_room_model")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/ui/customizer/room/model/room.prefab", "", R"({"name":"Room"})"}}));
  }
  UI_DownloadAndAttachModel* MakeHolder() {
    GameObject* holder = GameObject::Create("Stage");
    holder->SetActive(false);
    // A layer other than the default, so the test can see that a loaded model takes over its
    // holder's layer.
    holder->SetLayer(5);
    auto* models = holder->AddComponent<UI_DownloadAndAttachModel>();
    models->groupLoading = GameObject::Create("Loading");
    models->groupLoading->SetActive(false);
    // The default model, the gems, used when no seasonal one applies; a test can overwrite it
    // before enabling.
    models->defaultBundleIDChartRef = "42603";
    return models;
  }
  // Until the loading group has been shown and hidden again.
  bool LoadEnds(UI_DownloadAndAttachModel* models) {
    bool shown = false;
    return Frames([&] {
      shown |= models->groupLoading->activeSelf();
      return shown && !models->groupLoading->activeSelf();
    });
  }
  // Gives the loaded models' names without the suffix that instantiated objects carry, so
  // "Gems(Clone)" compares as "Gems". A destroyed model shows up as "<gone>" instead of being
  // dereferenced.
  static std::vector<std::string> Names(const UI_DownloadAndAttachModel* models) {
    std::vector<std::string> names;
    for (const auto& model : models->loadedModels()) {
      std::string name = model ? model->name() : "<gone>";
      const size_t clone = name.find("(Clone)");
      if (clone != std::string::npos) name.erase(clone);
      names.push_back(name);
    }
    return names;
  }
};

// The seasonal model replaces the default one, it is not added to it. It needs a bundle id and a
// calendar def that exists and is available now; with any of these missing the gems are loaded.
TEST_F(UI_DownloadAndAttachModelTest, SeasonalModelOnlyWhileItsCalendarDefIsAvailable) {
  struct Case {
    const char* name;
    std::optional<UI_DownloadAndAttachModel::ModelInfo> seasonal;
    std::vector<std::string> loaded;
  } cases[] = {{"available every day", UI_DownloadAndAttachModel::ModelInfo{"42604", "90401"}, {"Room"}},
               {"not available yet", UI_DownloadAndAttachModel::ModelInfo{"42604", "90402"}, {"Gems"}},
               {"no calendar def id", UI_DownloadAndAttachModel::ModelInfo{"42604", ""}, {"Gems"}},
               {"calendar def missing", UI_DownloadAndAttachModel::ModelInfo{"42604", "99999"}, {"Gems"}},
               {"no bundle id", UI_DownloadAndAttachModel::ModelInfo{"", "90401"}, {"Gems"}},
               {"no seasonal model", std::nullopt, {"Gems"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_DownloadAndAttachModel* models = MakeHolder();
    models->calendarModelInfo = c.seasonal;
    EnableManaged(models);
    ASSERT_TRUE(LoadEnds(models));
    EXPECT_EQ(Names(models), c.loaded);
    // The holder has the model as its single child; attachments hang below the model and do not
    // count here.
    ASSERT_EQ(models->transform()->childCount(), 1);
    GameObject* model = models->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(model->layer(), 5);
    EXPECT_EQ(model->transform()->childCount(), c.loaded[0] == "Gems" ? 1 : 0) << "the pile under the gems";
  }
}

TEST_F(UI_DownloadAndAttachModelTest, EveryEnableLoadsAfreshAndDisableClears) {
  UI_DownloadAndAttachModel* models = MakeHolder();
  EnableManaged(models);
  ASSERT_TRUE(LoadEnds(models));
  ASSERT_EQ(models->loadedModels().size(), 1u);
  // A weak reference: it does not keep the model alive and turns false once the object is
  // destroyed, which is how the test sees the clearing.
  const Engine::Ref<GameObject> first = models->loadedModels()[0].get();
  DisableManaged(models);
  // Destroyed objects go away with the frame and not within the call, so the check waits for one.
  t_->Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(models->loadedModels().empty());
  EnableManaged(models);
  ASSERT_TRUE(LoadEnds(models));
  // One model again and not two: the second enable loads into an emptied holder.
  EXPECT_EQ(Names(models), std::vector<std::string>{"Gems"});
  EXPECT_EQ(models->transform()->childCount(), 1);
}

// A default id that is unknown or absent must end quietly, with no model and without the loading
// group being shown.
TEST_F(UI_DownloadAndAttachModelTest, MissingBundleIdDefsAreSkipped) {
  struct Case {
    const char* name;
    std::string defaultId;
  } cases[] = {{"unknown def", "99999"}, {"no default", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_DownloadAndAttachModel* models = MakeHolder();
    models->defaultBundleIDChartRef = c.defaultId;
    EnableManaged(models);
    // A fixed number of frames, since LoadEnds waits for the loading group to appear, which must
    // not happen here.
    t_->Frames(3);
    EXPECT_FALSE(models->groupLoading->activeSelf());
    EXPECT_TRUE(models->loadedModels().empty());
    EXPECT_EQ(models->transform()->childCount(), 0);
  }
}

}  // namespace
