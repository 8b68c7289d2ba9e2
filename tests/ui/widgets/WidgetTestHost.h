#pragma once
// Shared pieces of the generic widget tests: a main core with the platform manager (which drives
// the managed behaviours) and the skin manager with the five schemes of its template, and small
// builders of kit objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Core.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/CoreTestSupport.h"
#include "core/messaging/MessageManager.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "engine/WidgetKit.h"
#include "support/TestRuntime.h"
#include "ui/account/UI_Window_CreateUsername.h"
#include "ui/framework/SkinManager.h"

namespace widgettest {

// The schemes of the skin manager's template, A to E.
inline std::vector<SkinManager::SchemeInfo> TemplateSchemes() {
  return {
      {{1, 1, 1, 1}, {0.8f, 0.1f, 0.1f, 1}},  // A: red
      {{1, 1, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}},  // B: green (a grey body makes the darkening plain)
      {{0.9f, 0.9f, 1, 1}, {0.2f, 0.4f, 0.9f, 1}},  // C: blue
      {{0.4f, 0.25f, 0.1f, 1}, {0.8f, 0.6f, 0.4f, 1}},  // D: brown
      {{0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}},  // E: disabled
  };
}

inline Engine::GameObject* ChildObject(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Makes a localisation chart holding `texts` (def id, text) the live one.
inline void UseTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
  auto* chart = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
  chart->SetInstance();
  for (const auto& [id, text] : texts) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    chart->CacheDef(def);
  }
}

template <class T>
T* ChildWith(const std::string& name, Engine::GameObject* parent) {
  return ChildObject(name, parent)->AddComponent<T>();
}

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() : t(1.0 / 60.0) {
    ResetCoreStatics();
    CoreAudioManager::playWatcher = [this](const std::string& call) { played.push_back(call); };
    UI_Window_CreateUsername::ResetForTests();
    coretest::MakeCore<Core>([](Core& c) {
      c.platformManager = coretest::MakeTemplate<coretest::FakePlatformManager>("tplPlatform");
      c.messageManager = coretest::MakeTemplate<MessageManager>("tplMessage");
      auto* skins = coretest::MakeTemplate<SkinManager>("tplSkins");
      skins->schemeInfos = TemplateSchemes();
      c.skinManager = skins;
      c.remoteAnalyticsManager = coretest::MakeTemplate<RemoteAnalyticsManager>("tplRemoteAnalytics");
    });
    t.Frames(2);
  }
  ~WidgetTest() override {
    CoreAudioManager::playWatcher = nullptr;
    ResetCoreStatics();
  }

  size_t Played(const std::string& sound) const {
    size_t n = 0;
    for (const auto& s : played) n += s == sound;
    return n;
  }

  TestRuntime t;
  std::vector<std::string> played;  // the class-level sounds asked for, in order
};

}  // namespace widgettest
