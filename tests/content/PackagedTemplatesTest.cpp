// Templates read straight from a package on disk, without a bundle manager: the packaged list
// names each def id's file; every way a template can be out of reach is one logged error.
#include "content/PackagedTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "support/BundleBytes.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/MarkedText.h"

namespace {

namespace fs = std::filesystem;

// A package whose list names one good template, one text bundle, a missing file, a def id listed
// twice and a path leaving the packaged folder.
Engine::RuntimeOptions PackageIn(const fs::path& root) {
  // The bundle files go into this folder while the list lies one level up, beside it, so the
  // listed path ../out.bundle points at the package root, outside the folder.
  const fs::path folder = root / "BundleCache_android";
  fs::create_directories(folder);
  // A window template of plain objects (the engine's own classes only).
  fs::copy_file(TestSupport::TestBundlePath("window.bundle"), folder / "android_ui_plain.p1.bundle");
  // This bundle opens, but its one entry is a text. A lookup therefore gets past the opening step
  // and fails on the content instead.
  std::ofstream(folder / "text.bundle", std::ios::binary)
      << TestSupport::EncodeBundle({{6, "assets/bundledassets/text/note.txt", "", "a note"}});
  // Each line pairs a bundle name with a file path relative to the folder. A template path is
  // matched with the part of the name before the first dot: /Twice/ becomes android_twice and
  // meets two lines. The android_text_lq line must not count for /Text/, or that case would end as
  // a name listed twice.
  std::ofstream(root / "StreamingAssetsManifest_android.txt")
      << TestSupport::EncipherMarkedText(
             "android_ui_plain.p1.bundle,android_ui_plain.p1.bundle\n"
             "android_text.t1.bundle,text.bundle\n"
             "android_gone.g1.bundle,gone.bundle\n"
             "android_twice.a1.bundle,text.bundle\nandroid_twice.a2.bundle,text.bundle\n"
             "android_out.o1.bundle,../out.bundle\n"
             "android_text_lq.t1.bundle,text.bundle");
  Engine::RuntimeOptions options;
  options.packagedRoot = root;
  return options;
}

TEST(PackagedTemplatesTest, TheTemplateIsLentWhileItsBundleIsOpen) {
  TempDir dir;
  TestRuntime t(1.0 / 60.0, PackageIn(dir.path()));
  const PackagedTemplates package;
  Engine::Ref<Engine::GameObject> lent;
  Engine::GameObject* copy = nullptr;
  EXPECT_TRUE(package.Use("/UI/Plain/", [&](Engine::GameObject& tpl) {
    // The reference does not keep the template alive, which is why it can be tested for false
    // after Use returns. The copy has to be made inside the callback, while the bundle is still
    // open.
    lent = &tpl;
    copy = Engine::GameObject::Instantiate(tpl);
  }));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "UI_GlobalWindow_Loading");
  EXPECT_FALSE(lent) << "the template goes with its bundle";
  EXPECT_EQ(t.log().Count("", Engine::LogLevel::Error), 0u) << t.log().Dump();
}

TEST(PackagedTemplatesTest, AKeptTemplateOutlivesItsClosedBundle) {
  TempDir dir;
  TestRuntime t(1.0 / 60.0, PackageIn(dir.path()));
  const PackagedTemplates package;
  Engine::Ref<Engine::GameObject> kept = package.Keep("/UI/Plain/");
  ASSERT_TRUE(kept) << t.log().Dump();
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << "its bundle is closed";
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*kept);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "UI_GlobalWindow_Loading");

  // The bundle must be opened before its content can be refused, so the failing path has to close
  // it too. The last check of this test would otherwise find it still loaded.
  EXPECT_EQ(package.Keep("/Text/"), nullptr);
  // The text stops before the bundle's path, which changes with the temporary folder.
  EXPECT_EQ(t.log().Count("Packaged template /Text/ unavailable: the bundle "), 1u) << t.log().Dump();
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST(PackagedTemplatesTest, EachUnreachableTemplateIsOneLoggedError) {
  TempDir dir;
  TestRuntime t(1.0 / 60.0, PackageIn(dir.path()));
  const PackagedTemplates package;
  const std::string folder = (dir.path() / "BundleCache_android").string() + "/";
  struct Case {
    const char* path;
    std::string error;
  } cases[] = {
      {"/Unlisted/", "Packaged template /Unlisted/ unavailable: the packaged list does not name android_unlisted"},
      {"/Text/", "Packaged template /Text/ unavailable: the bundle " + folder + "text.bundle holds no template first"},
      {"/Gone/", "Packaged template /Gone/ unavailable: the bundle " + folder + "gone.bundle does not open"},
      {"/Twice/", "Packaged template /Twice/ unavailable: the packaged list names android_twice twice"},
      {"/Out/", "Packaged template /Out/ unavailable: the packaged path ../out.bundle leaves the packaged folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared so that both counts below cover this case alone.
    t.log().Clear();
    bool called = false;
    EXPECT_FALSE(package.Use(c.path, [&](Engine::GameObject&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(t.log().Count(c.error, Engine::LogLevel::Error), 1u) << t.log().Dump();
    // Counting the bare prefix as well catches a second message in other words for the same
    // failure.
    EXPECT_EQ(t.log().Count("Packaged template "), 1u) << t.log().Dump();
  }
}

TEST(PackagedTemplatesTest, WithoutAReadableListEveryTemplateIsUnavailable) {
  TempDir dir;
  struct Case {
    const char* name;
    const char* list;  // nullptr: no list at all
    const char* why;
  } cases[] = {{"no list", nullptr, "unavailable: no packaged list "},
               {"not enciphered", "%%Uj1JU1STBnL2%%plain text", "unavailable: the packaged list "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A root per case keeps the list of one case out of reach of the other.
    const fs::path root = dir.path() / c.name;
    fs::create_directories(root);
    if (c.list) std::ofstream(root / "StreamingAssetsManifest_android.txt") << c.list;
    Engine::RuntimeOptions options;
    options.packagedRoot = root;
    // The runtime takes the packaged root at construction, so each case needs its own, built after
    // the list is written.
    TestRuntime t(1.0 / 60.0, options);
    const PackagedTemplates package;
    EXPECT_FALSE(package.Use("/UI/Plain/", [](Engine::GameObject&) {}));
    EXPECT_EQ(t.log().Count(std::string("Packaged template /UI/Plain/ ") + c.why), 1u)
        << t.log().Dump();
  }
}

}  // namespace
