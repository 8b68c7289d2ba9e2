#pragma once
// Shared pieces of the ads tests: a scripted ad network, and an ads manager on a logged-in
// network harness with the globals chart, the level chart and a level manager built in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/CoreLevelManager.h"
#include "data/ChartRows.h"
#include "data/charts/AdCountryEntryChartData.h"
#include "data/charts/AdNetworkChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "ui/stores/ads/AdsManager.h"
#include "util/core/CoreDateUtils.h"

namespace adstest {

// Answers as the test sets it and records what the manager asks.
class ScriptedAdNetwork : public BaseAdNetwork {
 public:
  bool hasAd = false;
  bool holdsOff = false;
  int requests = 0;
  std::vector<AdPlacementType> shown;
  bool destroyed = false;

  bool IsAdAvailable(AdPlacementType placement) override {
    asked.push_back(placement);
    return hasAd;
  }
  std::vector<AdPlacementType> asked;
  bool RequestAd() override {
    ++requests;
    return !holdsOff;
  }
  void ShowAd(AdPlacementType placement) override { shown.push_back(placement); }
  void Destroy() override { destroyed = true; }
  void Finish(bool watched, bool clicked = false) { adsManager_->OnAdCompleted(*this, watched, clicked); }
};

class AdsHost : public ::testing::Test {
 protected:
  using Me = UserInfo::Me;

  AdsHost() : net_(true, 1.0 / 16) {}

  void SetUp() override {
    Me::Clear();
    Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 1));
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    levels_ = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
    levels_->SetInstance();
    // The three networks, tried in the order they are made unless a test lists them otherwise.
    networks_ = Engine::GameObject::Create("networks")->AddComponent<AdNetworkChartData>();
    networks_->SetInstance();
    const std::pair<const char*, const char*> names[] = {{"42401", "SA"}, {"42402", "KI"}, {"42403", "OV"}};
    for (const auto& [id, name] : names) {
      auto def = std::make_shared<AdNetworkDef>();
      def->defID = id;
      def->defName = name;
      networks_->CacheDef(def);
    }
    NewCountryChart();
    Country("42500", "Default", "42401&42402&42403");
    Global("56139")->boolValue = true;  // ads on for this platform
    Me::AdsAvailabilityFlags = AdsAvailabilityFlag::GLOBALLY_ALLOWED;
    Me::IsoCountryCode = "US";
    AdsManager::networkMaker = [this](const std::string&) {
      auto network = std::make_unique<ScriptedAdNetwork>();
      made_.push_back(network.get());
      return network;
    };
    CoreDateUtils::SetWorldClock([this] { return now_; });
  }

  void TearDown() override {
    if (ads_) Engine::Object::DestroyImmediate(ads_->gameObject());
    ads_ = nullptr;
    made_.clear();
    AdsManager::networkMaker = nullptr;
    CoreDateUtils::SetWorldClock({});
    Me::Clear();
    Me::AdsAvailabilityFlags = 0;
    Me::adsViewedToday.clear();
    Me::dailyAdMaxes.clear();
    Me::lastAdViewedTime = 0;
    Me::NumLogins = 0;
    Me::AccountCreatedTs = 0;
    Me::IsoCountryCode.clear();
  }

  // A fresh fixture for the next row of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // The setting of that id, made on first use.
  std::shared_ptr<GlobalDef> Global(const char* id) {
    if (auto known = GlobalChartData::GetDefWithDefID(id, false)) return known;
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->defName = std::string("g") + id;
    globals_->CacheDef(def);
    return def;
  }
  void NewCountryChart() {
    countries_ = Engine::GameObject::Create("countries")->AddComponent<AdCountryEntryChartData>();
    countries_->SetInstance();
  }
  // A country entry with its '&'-separated network def ids.
  void Country(const char* id, const char* name, const char* networks) {
    auto def = std::make_shared<AdCountryEntryDef>();
    ChartRows::LoadParsedDef(*def, {{"DefID", id}, {"DefName", name}, {"Networks", networks}}, "AdCountryEntryChart", id);
    countries_->CacheDef(def);
  }
  // Rewarded ads gated ("84744") for an account made after the cut-off date "92638".
  void GateRewardedAds(bool eligible) {
    Global("84744")->boolValue = true;
    if (!eligible) {
      Global("92638")->stringValue = "2020-01-01";
      Me::AccountCreatedTs = 1700000000;  // November 2023
    }
  }
  AdsManager* MakeManager() {
    auto* ads = Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads->InitInternal();
    ads->MStart();
    ads_ = ads;
    return ads;
  }
  // A manager inited from log-in (networks made when ads are allowed).
  AdsManager* LoggedInManager() {
    AdsManager* ads = MakeManager();
    ads->InitFromLogin(Me::IsoCountryCode);
    return ads;
  }
  // The level manager with a level of type `before` left for one of type `now`.
  void SetLevels(ELevelType before, ELevelType now) {
    if (!rooms_) {
      rooms_ = Engine::GameObject::Create("LevelManager")->AddComponent<CoreLevelManager>();
      rooms_->InitInternal();
    }
    auto previous = std::make_shared<LevelDef>();
    previous->defID = "9001";
    previous->defName = "before";
    previous->levelType = before;
    levels_->CacheDef(previous);
    auto current = std::make_shared<LevelDef>();
    current->defID = "9002";
    current->levelType = now;
    rooms_->SetPreviousLevelID("9001");
    rooms_->SetCurrentLevelDef(current);
  }
  TestRuntime& t() { return net_.t(); }

  TestSupport::NetHarness net_;
  GlobalChartData* globals_ = nullptr;
  LevelChartData* levels_ = nullptr;
  AdNetworkChartData* networks_ = nullptr;
  AdCountryEntryChartData* countries_ = nullptr;
  CoreLevelManager* rooms_ = nullptr;
  AdsManager* ads_ = nullptr;
  std::vector<ScriptedAdNetwork*> made_;
  DateTime now_{2027, 5, 17, 10, 0, 0, 0, DateTimeKind::Utc};
};

}  // namespace adstest
