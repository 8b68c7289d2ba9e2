#pragma once
// A splash start on the scrambled sample charts (served on 127.0.0.1), for tests that read the
// sample content through the live charts; the device language is the test's choice.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ChartFixture.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"

namespace charttest {

class ChartSession : public ::testing::Test {
 protected:
  void SetUp() override { Start("English"); }
  void TearDown() override {
    t_.reset();
    host_.reset();
    FreshState();
  }
  // `settings` adds build settings to the runtime's options.
  void Start(const std::string& language, const std::map<std::string, std::string>& settings = {}) {
    t_.reset();
    host_.reset();
    FreshState();
    host_ = std::make_unique<TestSupport::ChartHost>(TestSupport::SampleChartsPath("scrambled"));
    Engine::RuntimeOptions options = OptionsFor(host_->BaseUrl());
    options.device.systemLanguage = language;
    options.settings["supportedLanguages"] = "English,French,German,Spanish,Portuguese,Russian,Japanese";
    for (const auto& [name, value] : settings) options.settings[name] = value;
    t_ = std::make_unique<TestRuntime>(1.0 / 60.0, options);
    StartSplash(*t_);
    ASSERT_TRUE(SplashCore::Loaded()) << t_->log().Dump();
  }
  size_t Logged(const std::string& text) const { return t_->log().Count(text); }

  std::unique_ptr<TestSupport::ChartHost> host_;
  std::unique_ptr<TestRuntime> t_;
};

}  // namespace charttest
