// The image road out of real bundle files in the cache and pictures from a loopback content host:
// image def paths, the main load onto a texture widget (claims, frame wait, overlay, misses), the
// chosen icons, pictures by URL and den item data-object pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BundleSession.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/CoreGlobalSettingsManager.h"
#include "data/defs/ImageDef.h"
#include "world/DenAccessoryDataObject.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/Base64.h"
#include "util/SharedUtils.h"

namespace {

using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;
using Quality = SharedUtils::EImageQuality;

// A 4 x 2 PNG picture.
std::string PictureBytes() {
  // The size is part of the tests: a pixel-perfect load must bring a widget to exactly 4 by 2.
  return Base64::Decode(
      "iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAYAAAB/qH1jAAAAEklEQVR4nGP4z8DwHxkzoAsAAA8hD/EEN8afAAAAAElFTkSuQmCC");
}

// Builds a def that is handed to the code directly and not entered in a chart. Calendars and
// variants are parallel lists: the variant at an index applies when the calendar at the same index
// is available.
std::shared_ptr<ImageDef> MakeImage(std::string bundleID, bool localize = false, bool qualities = false,
                                    std::vector<std::string> calendars = {}, std::vector<std::string> variants = {}) {
  auto def = std::make_shared<ImageDef>();
  def->defID = "80001";
  def->bundleID = std::move(bundleID);
  def->localize = localize;
  def->highQualityAndLowQuality = qualities;
  def->calendarRefArray = std::move(calendars);
  def->bundleIDArray = std::move(variants);
  return def;
}

class SharedUtilsImagesTest : public BundleSession {
 protected:
  // Points the production address at the loopback host. It reads server_, so the host must be
  // running before the runtime options are prepared.
  void PrepareOptions(Engine::RuntimeOptions& options) override { options.settings["ProdBaseURL"] = server_->Url("/"); }
  void SetUp() override {
    BundleSession::SetUp();
    // Fatal failures in the base SetUp do not stop this function by themselves, and the cache must
    // not be started on a half-built session.
    if (HasFatalFailure()) return;
    cache_ = StartObjectCache();
    // Image defs 90502 and 74472 show "Images/Icon", 74646 "Images/Banner".
    WriteBytes(*Def("android_images_icon")->BundleCacheFilePath(),
               EncodeBundle({{3, "assets/bundledassets/images/icon/icon.png", "", PictureBytes()}}));
    WriteBytes(*Def("android_images_banner")->BundleCacheFilePath(),
               EncodeBundle({{3, "assets/bundledassets/images/banner/banner.png", "", PictureBytes()}}));
  }
  // The default size of 100 by 100 differs from the 4 by 2 picture, so a load that resizes the
  // widget can be told from one that does not.
  static Engine::UITexture* MakeWidget(const char* name, int32_t width = 100, int32_t height = 100, int32_t depth = 0) {
    auto* widget = GameObject::Create(name)->AddComponent<Engine::UITexture>();
    widget->width = width;
    widget->height = height;
    widget->depth = depth;
    return widget;
  }
  // The requesters of the cache entry of a bundle path.
  std::vector<GameObject*> Claims(const std::string& bundlePath) const {
    // Stays empty both when the path has no cache entry and when its entry has no requesters left,
    // so an empty result does not prove that the entry is gone.
    std::vector<GameObject*> users;
    for (const auto& entry : cache_->cachedObjects())
      if (entry.bundlePath == bundlePath)
        for (const auto& user : entry.sceneObjectReferences) users.push_back(user.get());
    return users;
  }
  // Starts SetIconUsingImageDefID and runs frames until its callback; what the callback got.
  Engine::Texture* LoadById(const std::string& id, Engine::UITexture* widget, bool pixelPerfect = false) {
    // A separate flag is needed because null is a valid result: it tells a load that reported no
    // picture from one that has not reported yet.
    bool done = false;
    Engine::Texture* got = nullptr;
    SharedUtils::SetIconUsingImageDefID(id, widget, Quality::High, [&](Engine::Texture* t) { got = t, done = true; },
                                        pixelPerfect, true, true);
    EXPECT_TRUE(Frames([&] { return done; }));
    return got;
  }
  ObjectCacheManager* cache_ = nullptr;
};

TEST_F(SharedUtilsImagesTest, ImagePathTakesVariantThenLanguageThenQualityFolder) {
  // Spanish supplies the es folder. Defs that are not localized must ignore it, which the cases
  // without that folder check.
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::Spanish);
  // Calendars: 90401 available every day, 90402 not before 2100.
  struct Case {
    const char* name;
    // The table owns the defs, since GetImagePath receives a plain pointer.
    std::shared_ptr<ImageDef> def;
    Quality quality;
    const char* path;
  } cases[] = {
      {"language before quality", MakeImage("Images/Icons/Gem", true, true), Quality::High, "Images/Icons/Gem/es/HQ"},
      {"medium folder", MakeImage("Images/Icons/Gem", true, true), Quality::Medium, "Images/Icons/Gem/es/MQ"},
      {"low folder", MakeImage("Images/Icons/Gem", false, true), Quality::Low, "Images/Icons/Gem/LQ"},
      {"no folders at high", MakeImage("Images/Icons/Gem"), Quality::High, "Images/Icons/Gem"},
      {"no folders at device low", MakeImage("Images/Icons/Gem"), Quality::DeviceLow, "Images/Icons/Gem"},
      {"first available variant", MakeImage("Images/Def", false, false, {"90401", "90401"}, {"Images/A", ""}),
       Quality::High, "Images/A"},
      {"available variant without bundle id falls back",
       MakeImage("Images/Def", false, false, {"90402", "90401"}, {"Images/A", ""}), Quality::High, "Images/Def"},
      {"invalid calendar ids are skipped", MakeImage("Images/Def", false, false, {"-1", "", "90401"}, {"X", "Y", "Images/B"}),
       Quality::High, "Images/B"},
      {"variant list shorter than calendars", MakeImage("Images/Def", false, false, {"90401", "90401"}, {""}),
       Quality::High, "Images/Def"},
      {"unavailable def", MakeImage("", true, true, {"90402"}, {"Images/Future"}), Quality::High, ""},
      {"empty path gets no folders", MakeImage("", true, true, {"90401"}, {""}), Quality::High, ""},
      {"no def", nullptr, Quality::High, ""},
  };
  // Calendars 90402, 90401 with variants Images/A and an empty string: index 0 is not available,
  // index 1 is but has no id, so the def's own Images/Def is used. With -1, an empty id and 90401
  // the skipped entries still count as positions, so index 2 gives Images/B. If the def has
  // calendars and none is available, the path is empty and no language or quality folder is added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SharedUtils::GetImagePath(c.def.get(), c.quality), c.path);
  }
}

TEST_F(SharedUtilsImagesTest, SecondLoadReleasesTheFirstClaimAndAMissKeepsThePicture) {
  Engine::UITexture* widget = MakeWidget("Tile");
  // The only pixel-perfect load here; it takes the widget from 100 by 100 to the picture's 4 by 2.
  Engine::Texture* first = LoadById("90502", widget, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(widget->texture.get(), first);
  EXPECT_EQ(widget->mainTexture, first->name());
  EXPECT_EQ(widget->width, 4) << "pixel-perfect";
  EXPECT_EQ(widget->height, 2);
  // The claim is held in the name of the widget's object, and that is how a later load on the same
  // widget can give it back.
  EXPECT_EQ(Claims("Images/Icon"), std::vector<GameObject*>{widget->gameObject()});

  Engine::Texture* second = LoadById("74646", widget);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(widget->texture.get(), second);
  // An old claim left in place would keep the first picture marked as used by a widget that no
  // longer shows it.
  EXPECT_TRUE(Claims("Images/Icon").empty()) << "the first claim is released before the second load";
  EXPECT_EQ(Claims("Images/Banner"), std::vector<GameObject*>{widget->gameObject()});

  bool done = false;
  // Starts as a real texture, so that reading null afterwards proves the callback passed null and
  // did not merely leave the variable alone.
  Engine::Texture* missed = first;
  // The def is passed directly because its bundle path has no file; the failure arises in the
  // load, not in looking up an id.
  SharedUtils::SetIconUsingImageDef(MakeImage("Images/Missing"), widget, Quality::High,
                                    [&](Engine::Texture* t) { missed = t, done = true; }, false, false);
  ASSERT_TRUE(Frames([&] { return done; }));
  EXPECT_EQ(missed, nullptr);
  EXPECT_EQ(Logged("Could not find asset for Image: Images/Missing"), 1u);
  EXPECT_EQ(widget->texture.get(), second) << "the widget keeps its picture";
}

TEST_F(SharedUtilsImagesTest, WidgetDestroyedDuringTheFrameWaitGetsNoRequest) {
  Engine::UITexture* widget = MakeWidget("Gone");
  bool done = false;
  // Null here is also the expected result; the done flag is what shows that the callback ran.
  Engine::Texture* got = nullptr;
  SharedUtils::SetIconUsingImageDefID("90502", widget, Quality::High, [&](Engine::Texture* t) { got = t, done = true; },
                                      false, true, true);
  // The window closes before the next frame.
  Engine::Object::DestroyImmediate(widget->gameObject());
  // The callback still comes for a destroyed widget, so a caller waiting on it does not hang.
  ASSERT_TRUE(Frames([&] { return done; }));
  // Two more frames give a request that was merely late the time to appear in the cache before it
  // is checked.
  t_->Frames(2);
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(cache_->cachedObjects().empty());
  // A widget that went away is not a missing picture, so the miss message must not be logged.
  EXPECT_EQ(Logged("Could not find asset for Image:"), 0u);
}

TEST_F(SharedUtilsImagesTest, ColorableJewelGetsOneOverlayPerLoad) {
  // Size, depth and pivot all differ from the helper's defaults, so the overlay can match them
  // only by taking them from this widget.
  Engine::UITexture* widget = MakeWidget("Jewel", 64, 48, 10);
  widget->pivot = Engine::UIWidget::Pivot::TopLeft;
  // 74472 shows Images/Icon on the widget itself; the overlay is a child widget with a picture of
  // its own, Images/Banner.
  ASSERT_NE(LoadById("74472", widget), nullptr);
  Engine::Transform* t = widget->transform();
  ASSERT_EQ(t->childCount(), 1);
  auto* overlay = t->GetChild(0)->gameObject()->GetComponent<Engine::UITexture>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->gameObject()->name(), "OverlayIcon");
  // One above the widget's depth of 10, so that the overlay is drawn over the picture.
  EXPECT_EQ(overlay->depth, 11);
  EXPECT_EQ(overlay->width, 64);
  EXPECT_EQ(overlay->height, 48);
  EXPECT_EQ(overlay->pivot, Engine::UIWidget::Pivot::TopLeft);
  // The overlay's picture is a second load, which may still be running when the main callback
  // comes.
  ASSERT_TRUE(Frames([&] { return overlay->texture.get() != nullptr; }));
  // The overlay claims its picture for its own object, so this claim is separate from the one the
  // parent widget holds.
  EXPECT_EQ(Claims("Images/Banner"), std::vector<GameObject*>{overlay->gameObject()});

  ASSERT_NE(LoadById("74472", widget), nullptr);
  // A repeated load of the same jewel adds a second overlay beside the first: 1 + 1 = 2. The count
  // is not reset by loading again.
  EXPECT_EQ(t->childCount(), 2);
  // An ordinary picture on the same widget neither adds an overlay nor removes the two already
  // there.
  ASSERT_NE(LoadById("90502", widget), nullptr);
  EXPECT_EQ(t->childCount(), 2) << "other pictures add none";
}

TEST_F(SharedUtilsImagesTest, ChosenIcons) {
  struct TypeCase {
    InventoryType type;
    // An empty id means that the type has no icon of its own.
    const char* id;
  } types[] = {{InventoryType::DenAccessory, "21574"}, {InventoryType::Potion_Resource, "73936"},
               {InventoryType::Currency, ""},      {InventoryType::EBook, ""},
               {InventoryType::Hotspot, ""}};
  for (const TypeCase& c : types) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(SharedUtils::GetInventoryTypeIcon(c.type), c.id);
  }
  struct CurrencyCase {
    CurrencyType currency;
    // Gems, PaintSeeds and Exchange share the id 21573, so the id alone does not identify the
    // currency.
    const char* id;
  } currencies[] = {{CurrencyType::Sapphires, "29498"}, {CurrencyType::Tickets, "38944"},
                    {CurrencyType::PhantomCoins, "52313"}, {CurrencyType::PaintSeeds, "21573"},
                    {CurrencyType::EcoCredits, "62249"}, {CurrencyType::Gems, "21573"},
                    {CurrencyType::Exchange, "21573"}};
  for (const CurrencyCase& c : currencies) {
    SCOPED_TRACE(static_cast<int>(c.currency));
    EXPECT_EQ(SharedUtils::GetCurrencyImageDefID(c.currency), c.id);
  }

  // Ranks above 3 leave the widget alone; rank 0 loads nothing.
  Engine::UITexture* trophy = MakeWidget("Trophy");
  // The two ranks take different ways to the same outcome: 4 is out of range, while 0 is in range
  // but has no picture.
  SharedUtils::SetRankTrophy(trophy, 4);
  SharedUtils::SetRankTrophy(trophy, 0);
  // Loads start only after a frame wait, so checking at once would pass even if a load had been
  // requested.
  t_->Frames(4);
  EXPECT_EQ(trophy->texture.get(), nullptr);
  EXPECT_TRUE(cache_->cachedObjects().empty());
}

TEST_F(SharedUtilsImagesTest, CurrencyIconOnSpriteWidgets) {
  // The widget's size of 30 by 30 and the sprite's pixel size of 20 by 10 differ in both numbers
  // and in proportion, so the resulting size shows which rule was applied.
  auto sprite = [](const char* shown) {
    auto* s = GameObject::Create("Coin")->AddComponent<Engine::UISprite>();
    s->spriteName = shown;
    s->width = 30;
    s->height = 30;
    s->spritePixelWidth = 20;
    s->spritePixelHeight = 10;
    return s;
  };
  Engine::UISprite* same = sprite("icn_currency_tickets");
  // The requested width of 50 has no effect, because the sprite name already matches and the call
  // ends before any sizing.
  SharedUtils::SetCurrencyIcon(CurrencyType::Tickets, same, 50);
  EXPECT_EQ(same->width, 30) << "the chosen sprite already shown: unchanged";
  EXPECT_EQ(same->keepAspectRatio, Engine::AspectRatioSource::Free);

  Engine::UISprite* phantom = sprite("icn_currency_gems");
  // Width 0 asks for no fixed width, so the sprite's own pixel size is taken. The old name must be
  // cleared, or the gems sprite would stand for phantom coins.
  SharedUtils::SetCurrencyIcon(CurrencyType::PhantomCoins, phantom, 0);
  EXPECT_EQ(phantom->spriteName, "");
  EXPECT_EQ(phantom->width, 20) << "pixel-perfect";
  EXPECT_EQ(phantom->height, 10);

  Engine::UISprite* gems = sprite("");
  // A width above 0 fixes the width and derives the height from the sprite's proportions: 40 * 10
  // / 20 = 20.
  SharedUtils::SetCurrencyIcon(CurrencyType::Gems, gems, 40);
  EXPECT_EQ(gems->spriteName, "icn_currency_gems");
  EXPECT_EQ(gems->keepAspectRatio, Engine::AspectRatioSource::BasedOnWidth);
  EXPECT_EQ(gems->width, 40);
  EXPECT_EQ(gems->height, 20);

  Engine::UISprite* other = sprite("");
  // A value outside the named currencies still gets a sprite, the dollar one, instead of an empty
  // name.
  SharedUtils::SetCurrencyIcon(static_cast<CurrencyType>(99), other, 0);
  EXPECT_EQ(other->spriteName, "icn_currency_dollar");
}

TEST_F(SharedUtilsImagesTest, UrlPicturesFromTheContentHost) {
  // The development tier asks under /Dev/ and production at the root, so the same picture is
  // routed twice. news/none.png is left without a route for the not-found case.
  server_->Route("/Dev/news/page1.png", FaultHttpServer::Reply::Ok(PictureBytes()));
  server_->Route("/news/page1.png", FaultHttpServer::Reply::Ok(PictureBytes()));
  server_->Route("/Dev/Images/Icon.png", FaultHttpServer::Reply::Ok(PictureBytes()));
  // The reply itself succeeds; only the body cannot be read as a picture. This failure is thus
  // found after the download, unlike a missing file.
  server_->Route("/Dev/news/text.png", FaultHttpServer::Reply::Ok("<html>not a picture</html>"));
  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  ASSERT_NE(settings, nullptr);
  // The host keeps its requests for the whole test, but each case uses a path of its own, so a
  // count of 1 still means one request by that case.
  auto requested = [this](const std::string& path) {
    size_t n = 0;
    // The comparison yields 0 or 1, which is added to the count.
    for (const auto& r : server_->Requests()) n += r.path == path;
    return n;
  };
  struct Case {
    const char* name;
    ServerTier tier;
    const char* path;
    const char* requested;
    bool arrives;
  } cases[] = {{"dev", ServerTier::DEV, "news/page1.png", "/Dev/news/page1.png", true},
               {"prod", ServerTier::PROD, "news/page1.png", "/news/page1.png", true},
               {"not a picture", ServerTier::DEV, "news/text.png", "/Dev/news/text.png", false},
               {"not found", ServerTier::DEV, "news/none.png", "/Dev/news/none.png", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tier is changed while the runtime is up, so the address must be put together at each
    // load and not once at the start.
    settings->serverTier = c.tier;
    Engine::UITexture* widget = MakeWidget("NewsPage");
    bool done = false;
    Engine::Texture* got = nullptr;
    const auto run = GCR::instance()->StartCoroutine(
        SharedUtils::LoadURLTexture(c.path, widget, [&](Engine::Texture* texture) { got = texture, done = true; }));
    // Failed loads report too, with a null texture; the wait would otherwise run out in the last
    // two cases.
    ASSERT_TRUE(Frames([&] { return done; }));
    EXPECT_EQ(requested(c.requested), 1u);
    EXPECT_EQ(got != nullptr, c.arrives);
    // Holds for failures as well: the widget is new in each case, so its texture must still be
    // null.
    EXPECT_EQ(widget->texture.get(), got);
    EXPECT_EQ(Logged(std::string("error finding texture: ") + c.path + " for V"), c.arrives ? 0u : 1u);
  }
  // Two of the four cases fail, and the log is not cleared between them.
  EXPECT_EQ(Logged("NewsPage"), 2u) << "each failure names the widget";

  settings->serverTier = ServerTier::DEV;
  Engine::UITexture* widget = MakeWidget("Icon");
  bool done = false;
  // The def's path Images/Icon gets the ending .png and is asked from the host, although a bundle
  // with that picture lies in the cache.
  const auto byDef = GCR::instance()->StartCoroutine(
      SharedUtils::LoadURLTextureUsingImageDefID("90502", widget, [&](Engine::Texture*) { done = true; }));
  ASSERT_TRUE(Frames([&] { return done; }));
  EXPECT_EQ(requested("/Dev/Images/Icon.png"), 1u);
  EXPECT_NE(widget->texture.get(), nullptr);
}

TEST_F(SharedUtilsImagesTest, DataObjectPictureByItsFlags) {
  // Both assets are made in memory, since this path starts from a loaded data object and needs no
  // bundle.
  auto* picture = Engine::Asset::Make<Engine::Texture2D>(8, 4);
  picture->SetName("Poster");
  auto* material = Engine::Asset::Make<Engine::Material>(nullptr);
  material->SetName("Glow");
  // Sets the asset and the flag independently, so that the tests can pair them wrongly on purpose.
  auto data = [](Engine::Object* asset, bool customMaterial) {
    auto* d = Engine::Asset::Make<DenAccessoryDataObject>();
    d->asset = asset;
    d->isCustomMaterial = customMaterial;
    return d;
  };
  Engine::UITexture* widget = MakeWidget("Item");
  SharedUtils::SetIconFromDataObject(widget, data(picture, false), "-1", "-1", "-1", "-1");
  EXPECT_EQ(widget->texture.get(), picture);
  EXPECT_EQ(widget->material.get(), nullptr);

  // The flag alone decides where the asset goes: this time to the material of the same widget,
  // where the call before set the texture.
  SharedUtils::SetIconFromDataObject(widget, data(material, true), "-1", "-1", "-1", "-1");
  EXPECT_EQ(widget->material.get(), material);

  Engine::UITexture* untouched = MakeWidget("Other");
  // The flag must agree with the asset's kind. A texture flagged as material and a material not
  // flagged are each refused with a line naming the asset; a missing asset or data object leaves
  // the widget as it is too.
  SharedUtils::SetIconFromDataObject(untouched, data(picture, true), "-1", "-1", "-1", "-1");
  SharedUtils::SetIconFromDataObject(untouched, data(material, false), "-1", "-1", "-1", "-1");
  SharedUtils::SetIconFromDataObject(untouched, data(nullptr, false), "-1", "-1", "-1", "-1");
  SharedUtils::SetIconFromDataObject(untouched, nullptr, "-1", "-1", "-1", "-1");
  EXPECT_EQ(Logged("Poster is not a custom material"), 1u);
  EXPECT_EQ(Logged("Glow is not a texture"), 1u);
  EXPECT_EQ(untouched->texture.get(), nullptr);
  EXPECT_EQ(untouched->material.get(), nullptr);
}

}  // namespace
