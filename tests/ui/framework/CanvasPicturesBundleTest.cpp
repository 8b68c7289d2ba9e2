// Canvas pictures out of a real bundle file in the cache, through the object cache: an OVImage's
// bundled picture (it arrives, is drawn and claimed by the image's object; an image destroyed
// before it arrives gets nothing) and the progress screen's alternative logo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BundleSession.h"
#include "content/cache/ObjectCacheManager.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/OVControls.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "util/Base64.h"

namespace {

using bundletest::BundleSession;
using Engine::GameObject;

// A splash session with an object cache and the icon bundle in the cache.
class CanvasPictureSession : public BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    if (HasFatalFailure()) return;
    cache_ = StartObjectCache();
    // Image def 90502 shows "Images/Icon": a sprite (the bundle's first asset) of a 4 x 2 picture.
    bundletest::WriteBytes(
        *Def("android_images_icon")->BundleCacheFilePath(),
        bundletest::EncodeBundle({{4, "assets/bundledassets/images/icon/icon.sprite",
                                   R"({"texture": "assets/bundledassets/images/icon/icon.png", "pixelsPerUnit": 50})", ""},
                                  {3, "assets/bundledassets/images/icon/icon.png", "",
                                   Base64::Decode("iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAYAAAB/qH1jAAAAEklEQVR4nGP4z8DwHxkzoAsAAA8hD/"
                                                  "EEN8afAAAAAElFTkSuQmCC")}}));
  }
  std::vector<GameObject*> ClaimsOf(const std::string& bundlePath) const {
    std::vector<GameObject*> users;
    for (const auto& entry : cache_->cachedObjects())
      if (entry.bundlePath == bundlePath)
        for (const auto& user : entry.sceneObjectReferences) users.push_back(user.get());
    return users;
  }

  ObjectCacheManager* cache_ = nullptr;
};

class OVImageBundleTest : public CanvasPictureSession {
 protected:
  // An image asked to use the def's picture, woken by its activation; counts its two events.
  OVImage* WakeImage(const char* name, const std::string& defId) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* image = go->AddComponent<OVImage>();
    image->m_UseBundledImage = true;
    image->m_BundledImageDefID = defId;
    image->m_OnLoadingStarted.Add([this] { ++started_; });
    image->m_OnLoadingCompleted.Add([this] { ++completed_; });
    go->SetActive(true);
    return image;
  }

  int started_ = 0, completed_ = 0;
};

TEST_F(OVImageBundleTest, PictureArrivesThroughTheObjectCacheAndIsDrawn) {
  OVImage* image = WakeImage("Badge", "90502");
  EXPECT_EQ(started_, 1);
  EXPECT_EQ(completed_, 0);
  EXPECT_FALSE(image->producesGeometry()) << "nothing is drawn before the picture arrives";

  ASSERT_TRUE(Frames([&] { return completed_ > 0; })) << t_->log().Dump();
  EXPECT_EQ(completed_, 1);
  ASSERT_NE(image->sprite.get(), nullptr);
  ASSERT_NE(image->sprite->texture(), nullptr);
  EXPECT_EQ(image->sprite->texture()->width(), 4);
  EXPECT_EQ(image->sprite->texture()->height(), 2);
  EXPECT_TRUE(image->producesGeometry());
  EXPECT_FLOAT_EQ(image->pixelsPerUnit(), 0.5f) << "the arrived sprite's own scale (50) over the reference 100";
  EXPECT_EQ(ClaimsOf("Images/Icon"), std::vector<GameObject*>{image->gameObject()});
  EXPECT_EQ(Logged("Could not find asset for Image:"), 0u);
}

TEST_F(OVImageBundleTest, ImageDestroyedBeforeThePictureArrivesGetsNothing) {
  OVImage* image = WakeImage("Gone", "90502");
  EXPECT_EQ(started_, 1);
  Engine::Object::DestroyImmediate(image->gameObject());
  t_->Frames(10);
  EXPECT_EQ(completed_, 0) << "the gone image hears nothing";
  EXPECT_TRUE(ClaimsOf("Images/Icon").empty());

  // The next image of the same def still gets the picture.
  OVImage* next = WakeImage("Next", "90502");
  ASSERT_TRUE(Frames([&] { return completed_ > 0; })) << t_->log().Dump();
  EXPECT_NE(next->sprite.get(), nullptr);
}

class UI_ProgressScreenLogoTest : public CanvasPictureSession {
 protected:
  void SetUp() override {
    CanvasPictureSession::SetUp();
    if (HasFatalFailure()) return;
    // The splash core made the screen from its template.
    screen_ = UI_ProgressScreen::instance();
    ASSERT_NE(screen_, nullptr);
    ASSERT_NE(screen_->groupFantasy.get(), nullptr);
  }
  // Shows the screen with `calendar` as release calendar, then hides it again.
  void ShowWith(const std::string& calendar) {
    screen_->fantasyCalendarReleaseDefID = calendar;
    screen_->Show();
    shownFantasy_ = screen_->groupFantasy->activeSelf();
    shownMain_ = screen_->groupMainLogo->activeSelf();
    screen_->Hide();
    t_->Frames(40);  // past the half-second fade-out
  }

  UI_ProgressScreen* screen_ = nullptr;
  bool shownFantasy_ = false, shownMain_ = false;
};

TEST_F(UI_ProgressScreenLogoTest, ReleaseCalendarChoosesTheLogoOnceTheGameUiExists) {
  // Without the game UI manager both groups keep their state.
  screen_->groupMainLogo->SetActive(false);
  ShowWith("90401");
  EXPECT_FALSE(shownFantasy_);
  EXPECT_FALSE(shownMain_);
  screen_->groupMainLogo->SetActive(true);

  GameObject::Create("GameUIManager")->AddComponent<GameUIManager>()->InitInternal();
  ASSERT_NE(GameUIManager::instance(), nullptr);
  // Calendars: 90401 available every day, 90402 not before 2100.
  struct Case {
    const char* calendar;
    bool alternative;
  } cases[] = {{"", false}, {"-1", false}, {"90402", false}, {"777777", false}, {"90401", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calendar);
    ShowWith(c.calendar);
    EXPECT_EQ(shownFantasy_, c.alternative);
    EXPECT_EQ(shownMain_, !c.alternative);
  }
  // The alternative logo's picture (image def 100789 shows "Images/Icon") arrived.
  ASSERT_TRUE(Frames([&] { return screen_->imageFantasyTattle->sprite.get() != nullptr; })) << t_->log().Dump();
  EXPECT_EQ(screen_->imageFantasyTattle->sprite->texture()->width(), 4);
  EXPECT_EQ(ClaimsOf("Images/Icon"), std::vector<GameObject*>{screen_->imageFantasyTattle->gameObject()});

  ShowWith("90402");
  EXPECT_TRUE(shownMain_) << "a later show without the release goes back to the main logo";
  EXPECT_FALSE(shownFantasy_);
}

}  // namespace
