// Economy rows: one fuzzed cell loaded into the columns whose bad values stop a row's load
// ("SaleItem", "RewardItemRef", "CostItemRef", "TraitWeights", the blueprint requirements of a
// logic JSON, the exchange entry's lists, the currency exchange's result). A load either finishes or raises an exception the
// chart catches; the def stays usable. Then the weighted trait draw over fuzzed weights, trait
// count and r: the index is always inside the trait list, or the default trait.
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/catalogue/StoreDefs.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/catalogue/WishDefs.h"

namespace {

template <class TDef>
void LoadCell(const std::string& column, const std::string& cell) {
  TDef def;
  def.headerNameToDataDict = {{"DefID", "1"}, {column, cell}};
  try {
    def.LoadEntry();
  } catch (const std::exception&) {  // a load error of the row: the chart logs it and keeps the def
  }
  FUZZ_CHECK(def.defID == "1");
}

void Draw(const std::vector<int32_t>& weights, size_t traitCount, float r) {
  uint32_t total = 0;
  for (int32_t w : weights) total += static_cast<uint32_t>(w);
  const auto index = WishAttributeDef::ChooseTraitIndex(weights, static_cast<int32_t>(total), traitCount, r);
  if (index) FUZZ_CHECK(*index < traitCount && *index < weights.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  FuzzInput in(data, size);
  const uint8_t kind = in.Byte();
  const std::string cell(in.Until('\n'));
  switch (kind % 8) {
    case 0: LoadCell<QuickSaleDef>("SaleItem", cell); break;
    case 1: LoadCell<NPCTraderDef>("RewardItemRef", cell); break;
    case 2: LoadCell<NPCTraderDef>("CostItemRef", cell); break;
    case 3: LoadCell<WishAttributeDef>("TraitWeights", cell); break;
    case 4: LoadCell<PotionDef>("Logic", cell); break;
    case 5: LoadCell<ExchangeShopEntryDef>("Item", cell); break;
    case 6:
      LoadCell<CurrencyExchangeDef>("ResultValue", cell);
      LoadCell<CurrencyExchangeDef>("ResultCurrencyType", cell);
      break;
    default: {
      std::vector<int32_t> parsed;
      try {
        parsed = WishAttributeDef::ParseTraitWeights(cell);
      } catch (const std::exception&) {
      }
      Draw(parsed, parsed.size(), 0.5f);
    }
  }
  const size_t traitCount = in.Byte() % 8;
  float r = in.Take<float>();
  if (!std::isfinite(r)) r = 1.0f;
  r = std::fabs(r);
  r = r > 1.0f ? std::fmod(r, 1.0f) : r;
  std::vector<int32_t> weights;
  while (!in.Empty() && weights.size() < 16) weights.push_back(in.Take<int32_t>());
  Draw(weights, traitCount, r);
  Draw(weights, weights.size(), 1.0f);
  return 0;
}
