/*
 * Checks the global settings manager: how build settings and template values are turned into its
 * state, and what it then answers about version, language, content addresses, platform and
 * servers. The usual path is to reset the statics, create a runtime with the wanted build
 * settings, start a splash core from templates, run a frame and read the manager's instance.
 * Language and client id are kept statically for the run, which is why the reset has to come
 * before the runtime.
 */
#include "core/GlobalSettingsManager.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/CoreLocalSaveManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "core/messaging/MessageManager.h"
#include "engine/PlayerPrefs.h"
#include "util/core/CoreSharedUtils.h"

namespace {

using namespace coretest;
using Engine::SystemLanguage;

// Leaves the other runtime options at their defaults. The map is taken by value and moved in, so
// callers can write it inline.
Engine::RuntimeOptions WithSettings(Engine::BuildSettings::Map settings) {
  Engine::RuntimeOptions o;
  o.settings = std::move(settings);
  return o;
}

// The splash core with a global settings manager made from its template, loaded.
GlobalSettingsManager* StartSplash(TestRuntime& t) {
  MakeCore<SplashCore>(
      [](SplashCore& c) {
        c.messageManager = MakeTemplate<MessageManager>("tplMessage");
        c.globalSettingsManager = MakeTemplate<GlobalSettingsManager>("tplSettings");
      },
      "SplashCore");
  // The core gets this frame to load and make its managers, so the instance must not be read
  // earlier. Callers that depend on it assert that it is not null.
  t.Frames(1);
  return GlobalSettingsManager::instance();
}

TEST(CoreGlobalSettingsManagerTest, VersionLineByTier) {
  struct Case {
    const char* tier;
    // PROD is the tier that is not named in the line; STAGE and LOCAL appear before the version
    // number.
    const char* line;
  } cases[] = {{"STAGE", "**** VERSION: STAGE 1.0 (0)"}, {"PROD", "**** VERSION: 1.0 (0)"},
               {"LOCAL", "**** VERSION: LOCAL 1.0 (0)"}};
  for (const auto& c : cases) {
    // Made anew for each tier and in this order: the statics are reset first, and the runtime is
    // destroyed before them at the end of the round.
    FreshStatics fresh;
    TestRuntime t(1.0 / 60.0, WithSettings({{"serverTier", c.tier}}));
    GlobalSettingsManager* settings = StartSplash(t);
    ASSERT_TRUE(settings);
    EXPECT_EQ(t.log().Count(c.line, Engine::LogLevel::Info), 1u) << t.log().Dump();
    EXPECT_EQ(CoreGlobalSettingsManager::ServerTier(), settings->serverTier);
    EXPECT_EQ(CoreGlobalSettingsManager::coreInstance(), settings);
  }
}

TEST(CoreGlobalSettingsManagerTest, InitMakesTheSettingsSafe) {
  FreshStatics fresh;
  // One accepted value among two refused ones: "2.3" is taken over, LocalFiles is replaced by
  // DownloadBundles outside the editor, and "loud" is no tier and is ignored.
  TestRuntime t(1.0 / 60.0, WithSettings({{"bundleMode", "LocalFiles"}, {"version", "2.3"}, {"serverTier", "loud"}}));
  auto* tpl = MakeTemplate<GlobalSettingsManager>("tplSettings");
  // Both switches are turned on in the template, so finding them off later shows that
  // initialisation cleared them.
  tpl->forceKeepAlive = true;
  tpl->airplaneMode = true;
  MakeCore<SplashCore>([tpl](SplashCore& c) { c.globalSettingsManager = tpl; }, "SplashCore");
  t.Frames(1);
  GlobalSettingsManager* settings = GlobalSettingsManager::instance();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(t.log().Contains(
      "#GlobalSettings#  (Error) Invalid bundleMode LocalFiles for non editor platform, changing to network"));
  EXPECT_EQ(settings->bundleMode, BundleManagerMode::DownloadBundles);
  EXPECT_TRUE(t.log().Contains("SetReleaseSettings"));
  EXPECT_FALSE(settings->airplaneMode);
  EXPECT_FALSE(settings->forceKeepAlive);
  EXPECT_EQ(settings->version, "2.3");
  EXPECT_TRUE(t.log().Contains("Ignoring build setting serverTier=loud: not a valid value"));
  // The refused value leaves DEV in place, and the version line below is written with it.
  EXPECT_EQ(settings->serverTier, ServerTier::DEV);
  EXPECT_TRUE(t.log().Contains("**** VERSION: DEV 2.3 (0)"));
}

TEST(CoreGlobalSettingsManagerTest, LanguageIsChosenOnceAndChangesAreSent) {
  FreshStatics fresh;
  TestRuntime t;
  t.rt().device().systemLanguage = "French";
  GlobalSettingsManager* settings = StartSplash(t);
  settings->supportedLanguages = {SystemLanguage::English, SystemLanguage::French, SystemLanguage::German};
  // Supported but without localised texts: English.
  EXPECT_EQ(CoreGlobalSettingsManager::language(), SystemLanguage::English);
  // The first answer is cached, so without this reset the new texts check would have no effect.
  CoreGlobalSettingsManager::ResetStatics();
  // Texts are missing for German alone, so French now meets both conditions, being supported and
  // having texts.
  CoreGlobalSettingsManager::SetLocalizedTextsCheck([](SystemLanguage l) { return l != SystemLanguage::German; });
  EXPECT_EQ(CoreGlobalSettingsManager::language(), SystemLanguage::French);
  EXPECT_TRUE(CoreGlobalSettingsManager::IsLanguageReversed());
  t.rt().device().systemLanguage = "German";
  EXPECT_EQ(GlobalSettingsManager::language(), SystemLanguage::French);  // kept for the run

  int sent = 0;
  CoreMessageManager::AddListener(
      "OnLanguageChanged", MessageCallback<LanaguageChangedMessage>([&sent](LanaguageChangedMessage&) { ++sent; }));
  // The language is French at this point. The first call changes it and sends a message, the
  // second sets the same value and sends none. Spanish is not among the supported languages, but
  // setting it directly works all the same.
  GlobalSettingsManager::SetLanguage(SystemLanguage::Spanish);
  GlobalSettingsManager::SetLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(sent, 1);
  GlobalSettingsManager::SetLanguage(SystemLanguage::French);
  EXPECT_EQ(sent, 2);

  CoreGlobalSettingsManager::ResetStatics();
  t.rt().device().systemLanguage = "Japanese";  // not supported
  // Texts exist for any language here, so the fall back to English can come only from Japanese
  // missing in supportedLanguages.
  CoreGlobalSettingsManager::SetLocalizedTextsCheck([](SystemLanguage) { return true; });
  EXPECT_EQ(CoreGlobalSettingsManager::language(), SystemLanguage::English);
  EXPECT_FALSE(CoreGlobalSettingsManager::IsLanguageReversed());
}

TEST(CoreGlobalSettingsManagerTest, ClientIdIsEightHexDigitsForTheRun) {
  FreshStatics fresh;
  // No runtime is started here: the id is available without a settings manager.
  const std::string id = CoreGlobalSettingsManager::ClientID();
  EXPECT_EQ(id.size(), 8u);
  // npos means that no character falls outside the lower-case hexadecimal digits.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(CoreGlobalSettingsManager::ClientID(), id);
}

TEST(CoreGlobalSettingsManagerTest, ContentAddressesByTier) {
  FreshStatics fresh;
  // DevBaseURL is the one given without a closing slash. The content address adds it, while the
  // other two come back unchanged.
  TestRuntime t(1.0 / 60.0, WithSettings({{"DevBaseURL", "http://127.0.0.1:9000/dev"},
                                          {"ProdBaseURL", "http://127.0.0.1:9000/prod/"},
                                          {"StageBaseURL", "file:///content/stage/"}}));
  GlobalSettingsManager* s = StartSplash(t);
  struct Case {
    ServerTier tier;
    const char* cdn;
    bool hashed;
  } cases[] = {{ServerTier::DEV, "http://127.0.0.1:9000/dev/", false},
               {ServerTier::LOCAL, "http://127.0.0.1:9000/dev/", false},
               {ServerTier::STAGE, "file:///content/stage/", true},
               {ServerTier::PROD, "http://127.0.0.1:9000/prod/", true}};
  // LOCAL shares the development address. STAGE and PROD have their own and are the tiers with
  // hashed charts and bundles.
  for (const auto& c : cases) {
    // Changed on the running manager, so the addresses must follow the current tier and not one
    // remembered from the start.
    s->serverTier = c.tier;
    EXPECT_EQ(s->GetCDNBaseURL(), c.cdn);
    EXPECT_EQ(s->ChartsAndBundlesHashed(), c.hashed);
  }
  // The loop ends with PROD, so the tier has to be put back before the development addresses are
  // checked.
  s->serverTier = ServerTier::DEV;
  // The build name becomes the path segment between the base address and "charts/" or
  // "assetBundles/".
  s->currentBuild = "Dev";
  EXPECT_TRUE(s->IsDevMode());
  EXPECT_EQ(s->GetNetworkChartURL(), "http://127.0.0.1:9000/dev/Dev/charts/");
  EXPECT_EQ(s->GetNetworkAssetBundleURL(), "http://127.0.0.1:9000/dev/Dev/assetBundles/android/");
  EXPECT_EQ(s->GetNetworkHashedAssetBundleURL(), "http://127.0.0.1:9000/dev//Bundles/android/");
  EXPECT_EQ(s->ProdAlternateBaseURL(), "http://127.0.0.1:8080/mobile-content/");
  EXPECT_EQ(s->PostSplashScene(), "TarDownloader");
  EXPECT_EQ(s->ProjectDefine(), "KVRT");
  // The core's own answer is a plain (development) log line, not an error.
  CoreGlobalSettingsManager core;
  EXPECT_EQ(core.ProjectDefine(), "");
  // The absence of an error holds in both modes, while the information line exists only without
  // KVRT_RELEASE_LOG and is counted separately.
  EXPECT_EQ(t.log().Count("Project Define not overridden!", Engine::LogLevel::Error), 0u);
#ifndef KVRT_RELEASE_LOG
  EXPECT_EQ(t.log().Count("Project Define not overridden!", Engine::LogLevel::Info), 1u);
#endif
  // The shared addresses are not overridden by the game.
  EXPECT_EQ(s->GetSharedBaseURL(), "-1");
  // The "-1" above is the answer of a method that was not overridden, and this line reports it.
  EXPECT_TRUE(t.log().Contains("DevSharedBaseURL Needs to be overridden in GlobalSettingsManager"));
}

TEST(CoreGlobalSettingsManagerTest, PlatformStringsAndEnvironments) {
  FreshStatics fresh;
  TestRuntime t;
  GlobalSettingsManager* s = StartSplash(t);
  using P = Engine::RuntimePlatform;
  struct Case {
    P platform;
    const char* identifier;
    const char* code;
  } cases[] = {{P::WindowsPlayer, "x", "9"}, {P::LinuxPlayer, "x", "9"},         {P::IPhonePlayer, "x", "2"},
               {P::Android, "com.kvrt.client", "4"}, {P::Android, "com.other", "3"}, {P::WebGLPlayer, "x", "-1"}};
  for (const auto& c : cases) {
    // Platform and identifier are changed after the start, so the code must be worked out at the
    // time of the call.
    t.rt().device().platform = c.platform;
    t.rt().device().identifier = c.identifier;
    // The identifier separates the two Android cases: the first gives "4", the other "3".
    // WebGLPlayer gets "-1".
    EXPECT_EQ(s->GetPlatformString(), c.code);
  }
  auto stage = std::make_shared<ServerEnvironment>();
  stage->name = "Stage";
  stage->webAPIHost = "127.0.0.1:1";
  stage->gameServerHost = "127.0.0.1:2";
  s->serverEnvironments = {stage};
  // Names are compared without regard to case, so "STAGE" and "stage" both find "Stage". An
  // unknown name gives null.
  EXPECT_EQ(s->GetServerEnvironmentByName("STAGE"), stage);
  EXPECT_EQ(s->GetServerEnvironmentByName("prod"), nullptr);
  s->SetServerEnvironmentByName("stage");
  EXPECT_EQ(s->currentServerEnvironment, stage);
  EXPECT_EQ(stage->ToString(), "webApi=127.0.0.1:1  issURL=127.0.0.1:2");
  EXPECT_TRUE(stage->OverrideGameServerHost());
  EXPECT_FALSE(stage->IsIngress());
}

TEST(CoreGlobalSettingsManagerTest, QuitSavesTheLocalStore) {
  FreshStatics fresh;
  TestRuntime t;
  StartSplash(t);
  // Nothing in this test saves the store afterwards, so the value can reach the preferences only
  // through the quit.
  CoreLocalSaveManager::instance().SetInt("k", 5, false);
  // A failed write of the store at quit would lose it; the manager's quit saves it first.
  t.rt().Quit();
  t.Restart();
  // Read from the preferences and not from the save manager, whose memory could still hold the
  // value without a save.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("k"), 5);
}

TEST(CoreGlobalSettingsManagerTest, InternetCheckUsesTheGameHostsOrTheSetting) {
  {
    // Each block has its own statics and runtime, which end with it. The check after the second
    // block needs that, since it expects no settings manager to be left.
    FreshStatics fresh;
    TestRuntime t(1.0 / 60.0, WithSettings({{"serverTier", "STAGE"}, {"StageBaseURL", "http://127.0.0.1:9/stage/"}}));
    GlobalSettingsManager* settings = StartSplash(t);
    ASSERT_TRUE(settings);
    // Without configured addresses the check uses the tier's base address first and its alternate
    // second.
    EXPECT_EQ(CoreSharedUtils::InternetCheckAddresses(),
              (std::vector<std::string>{"http://127.0.0.1:9/stage/", settings->StageAlternateBaseURL()}));
    // Set on the manager and read back through Env(), which must therefore see the live object and
    // not an earlier copy.
    settings->airplaneMode = true;
    // globalSettings is a callable, so it is checked for being set before it is called.
    ASSERT_TRUE(CoreSharedUtils::Env().globalSettings);
    EXPECT_TRUE(CoreSharedUtils::Env().globalSettings()->airplaneMode);
  }
  {
    FreshStatics fresh;
    // The value is split at the comma, and its order is kept.
    TestRuntime t(1.0 / 60.0, WithSettings({{"internetCheckAddresses", "http://127.0.0.1:1/a,http://127.0.0.1:1/b"}}));
    ASSERT_TRUE(StartSplash(t));
    EXPECT_EQ(CoreSharedUtils::InternetCheckAddresses(),
              (std::vector<std::string>{"http://127.0.0.1:1/a", "http://127.0.0.1:1/b"}));
  }
  // Without a settings manager the check knows no switches.
  EXPECT_FALSE(CoreSharedUtils::Env().globalSettings());
  // Empties the statically kept address list, so that later tests in this process do not start
  // with the one from this test.
  CoreSharedUtils::SetInternetCheckAddresses({});
}

}  // namespace
