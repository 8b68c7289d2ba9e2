/*
 * Turns a currency type and an amount into the def id of a pile, then looks that id up in the
 * currency chart. Gem and sapphire limits are read from the global chart during the call and not
 * kept here; the other handled currencies have one fixed id each.
 */
#include "data/charts/CurrencyChartData.h"

#include <string_view>

#include "data/charts/GlobalChartData.h"
#include "data/charts/defines/CurrencyDefDefines.h"
#include "data/charts/defines/GlobalDefDefines.h"

namespace {

std::string_view GemPile(int32_t a) {
  const int32_t pawful = GlobalChartData::GetIntWithDefID(GlobalDefDefines::GEMS_PAWFUL);
  const int32_t small = GlobalChartData::GetIntWithDefID(GlobalDefDefines::GEMS_SMALLPILE);
  const int32_t medium = GlobalChartData::GetIntWithDefID(GlobalDefDefines::GEMS_MEDIUMPILE);
  if (a >= 1 && a <= pawful) return CurrencyDefDefines::PAWFUL;
  if (a > pawful && a <= small) return CurrencyDefDefines::SMALLPILE;
  // Only amounts below 1 still match here. With limits 10, 50 and 200, 10 gives PAWFUL, 50
  // SMALLPILE, 51 MEDIUMPILE, and 0 or 201 GEMBAG.
  if (a <= small) return CurrencyDefDefines::GEMBAG;
  if (a <= medium) return CurrencyDefDefines::MEDIUMPILE;
  return CurrencyDefDefines::GEMBAG;
}

std::string_view SapphirePile(int32_t a) {
  // One to three sapphires have ids of their own, matched before any limit is read.
  if (a == 3) return CurrencyDefDefines::SAPPHIRE_THREE;
  if (a == 2) return CurrencyDefDefines::SAPPHIRE_TWO;
  if (a == 1) return CurrencyDefDefines::SAPPHIRE_ONE;
  const int32_t sm = GlobalChartData::GetIntWithDefID(GlobalDefDefines::SAPPHIRES_SM);
  const int32_t md = GlobalChartData::GetIntWithDefID(GlobalDefDefines::SAPPHIRES_MD);
  const int32_t lg = GlobalChartData::GetIntWithDefID(GlobalDefDefines::SAPPHIRES_LG);
  const int32_t xl = GlobalChartData::GetIntWithDefID(GlobalDefDefines::SAPPHIRES_XL);
  if (a >= 4 && a <= sm) return CurrencyDefDefines::SAPPHIRE_SM;
  if (a > sm && a <= md) return CurrencyDefDefines::SAPPHIRE_MD;
  // Amounts above the large pile but below the extra-large one get the small pile.
  if (a <= md || a > lg) return a >= xl ? CurrencyDefDefines::SAPPHIRE_XL : CurrencyDefDefines::SAPPHIRE_SM;
  // Left for amounts above md and up to lg: with md 20 and lg 30, 25 ends here.
  return CurrencyDefDefines::SAPPHIRE_LG;
}

}  // namespace

std::shared_ptr<CurrencyDef> CurrencyChartData::GetCurrencyDefByTypeAndAmount(CurrencyType inType, int32_t inAmount) {
  std::string_view id;
  if (inType == CurrencyType::Gems)
    id = GemPile(inAmount);
  else if (inType == CurrencyType::Sapphires)
    id = SapphirePile(inAmount);
  else if (inType == CurrencyType::Tickets && inAmount >= 0)
    id = CurrencyDefDefines::TICKET_LG;
  else if (inType == CurrencyType::PhantomCoins && inAmount >= 0)
    id = CurrencyDefDefines::PHANTOMTOKENS;
  else if (inType == CurrencyType::PaintSeeds && inAmount >= 0)
    id = CurrencyDefDefines::PAINTSEEDS;
  // No branch above chose an id, so there is nothing to look up.
  if (id.empty()) return nullptr;
  return GetDefWithDefID(id, true);
}
