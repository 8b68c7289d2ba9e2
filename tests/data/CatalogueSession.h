#pragma once
// A chart session on the sample content with the catalogue's neighbours, switch caches and the
// world clock reset around each test.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChartSession.h"
#include "data/defs/CatalogueNeighbours.h"
#include "data/defs/PurchasableDef.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"

namespace charttest {

class CatalogueSession : public ChartSession {
 protected:
  void SetUp() override {
    Reset();
    ChartSession::SetUp();
  }
  void TearDown() override {
    ChartSession::TearDown();
    Reset();
  }
  static void Reset() {
    CatalogueNeighbours::Env() = {};
    PurchasableDef::ResetStatics();
    CoreDateUtils::SetWorldClock({});
  }
  static void SetNow(DateTime now) {
    CoreDateUtils::SetWorldClock([now] { return now; });
  }
  // The def ids of a list of defs, in order.
  template <class T>
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::string> out;
    for (const auto& def : list) out.push_back(def->defID);
    return out;
  }
  static void SetPlayer(bool isMember, int level) {
    CatalogueNeighbours::Env().localPlayer = [isMember, level] {
      return std::optional(CatalogueNeighbours::LocalPlayer{isMember, level});
    };
  }
};

}  // namespace charttest
