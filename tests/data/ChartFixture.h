#pragma once
// Shared start-up of the chart tests: a runtime whose content host is a loopback server, and the
// splash scene started with a reset dialog standing by.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/ClientApp.h"
#include "shared/CoreStatics.h"
#include "core/SplashCore.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/FrameWaits.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_Reset.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace charttest {

inline Engine::RuntimeOptions OptionsFor(const std::string& baseUrl, const std::string& tier = "DEV") {
  Engine::RuntimeOptions o;
  o.settings["DevBaseURL"] = baseUrl;
  o.settings["StageBaseURL"] = baseUrl;
  o.settings["serverTier"] = tier;
  return o;
}

// Fresh class-level state before and after.
inline void FreshState() {
  ResetCoreStatics();
  CoreMessageManager::FastPlayModeReset();
  PersistentDataPathUtil::Reset();
}

// Loads "Splash" with a reset dialog standing by; runs until the splash core has loaded or a
// reset was asked for. The splash core starts without its splash manager, so that the chart
// managers stay (the splash checks leave the scene and de-initialise them).
inline void StartSplash(TestRuntime& t) {
  Engine::GameObject* dialog = Engine::GameObject::Create("UI_Reset");
  dialog->AddComponent<UI_Reset>();
  Engine::SceneManager::DontDestroyOnLoad(dialog);
  RegisterClientScenes();
  Engine::SceneManager::sceneLoaded().Add([](Engine::Scene& scene, Engine::LoadSceneMode) {
    if (scene.name() == "Splash" && SplashCore::instance()) SplashCore::instance()->splashManager = nullptr;
  });
  Engine::SceneManager::LoadScene("Splash");
  const bool ended = RunFramesUntil(t, [] { return SplashCore::Loaded() || UI_Reset::instance()->resetError(); },
                                    {.realLimit = std::chrono::milliseconds(20000)});
  ASSERT_TRUE(ended) << t.log().Dump();
}

}  // namespace charttest
