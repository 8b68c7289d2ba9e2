/*
 * Fills a def's id and name from its row, loads its components, and finds defs by id across all
 * charts. Look-ups share one static id map: DefIDToChart builds it when needed, and GetDef then
 * asks the chart it names for the def. A look-up made before the chart walk is set finds nothing
 * but does no lasting harm, because an empty map is built again next time.
 */
#include "data/defs/BaseDef.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "core/logging/Dbg.h"
#include "data/defs/DefComponent.h"
#include "engine/Object.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// The id map: the chart list it was built from, id -> index into it, and the first id entered.
struct DefIdMap {
  std::vector<BaseDef::ChartEntry> charts;
  std::unordered_map<std::string, size_t> chartOfId;
  size_t firstChart = 0;
  bool built = false;
};

DefIdMap& IdMap() {
  static DefIdMap map;
  return map;
}

// The empty test must come before the index, as charts may hold nothing. Only the first chart with
// ids is checked for life, so charts added or removed later go unnoticed until ClearDefCache.
bool NeedsBuild(const DefIdMap& map) {
  return !map.built || map.chartOfId.empty() || !map.charts[map.firstChart].Alive();
}

void Build(DefIdMap& map) {
  map = DefIdMap{};
  map.built = true;
  const auto& walk = BaseDef::ChartDataObjects();
  if (walk) map.charts = walk();
  bool first = true;
  for (size_t i = 0; i < map.charts.size(); ++i) {
    if (!map.charts[i].getAllDefIDs) continue;
    std::vector<std::string> ids;
    try {
      ids = map.charts[i].getAllDefIDs();
    } catch (const std::exception& error) {  // a table the database lacks holds no ids
      Dbg::LogException(error);
      continue;
    }
    for (std::string& id : ids) {
      // Marks the first chart that yields an id, not simply chart 0: if chart 0 lists none and
      // chart 1 does, this is 1.
      if (first) map.firstChart = i, first = false;
      // Overwriting lets the later chart win: an id listed by charts 0 and 2 maps to 2.
      map.chartOfId[std::move(id)] = i;
    }
  }
}

}  // namespace

void BaseDef::LoadEntry() {
  ParsableDefBase::LoadEntry();
  const std::string* id = Cell("DefID");
  const std::string* name = Cell("DefName");
  // The fallback is lower-cased too, so a row without the column gets "missing", which
  // isValidDefID accepts.
  defID = CoreSharedUtils::FastToLower(id ? std::string_view(*id) : std::string_view("Missing"));
  defName = name ? *name : std::string("Missing");
  lowerDefName = CoreSharedUtils::FastToLower(defName);
}

void BaseDef::OnLoaded() {
  ParsableDefBase::OnLoaded();
  // Two passes, so that a component's OnLoaded can rely on its siblings having read their data.
  // The type test guards the cast, as the container holds plain ComponentBase objects.
  components_.All([this](ComponentBase& c) {
    if (c.GetType().Is(DefComponent::StaticType())) static_cast<DefComponent&>(c).LoadEntry(*this);
    return true;
  });
  components_.All([](ComponentBase& c) {
    if (c.GetType().Is(DefComponent::StaticType())) static_cast<DefComponent&>(c).OnLoaded();
    return true;
  });
}

const Engine::TypeInfo* BaseDef::ChartType() const {
  Dbg::LogError("Chart type not overridden on " + std::string(GetType().name));
  return nullptr;
}

bool BaseDef::AreEqual(const BaseDef* a, const BaseDef* b) {
  if (!a || !b) return a == b;
  return a->Equals(*b);
}

bool BaseDef::isValidDefID(std::string_view inDefID) { return !inDefID.empty() && inDefID != "-1"; }

bool BaseDef::IsValidBundleID(std::string_view inBundleID) { return isValidDefID(inBundleID); }

bool BaseDef::ChartEntry::Alive() const { return anchor && anchor->object && getDef; }

// The static inside the function exists from the first call, so the walk can be set even during
// static initialisation.
std::function<std::vector<BaseDef::ChartEntry>()>& BaseDef::ChartDataObjects() {
  static std::function<std::vector<ChartEntry>()> walk;
  return walk;
}

// The id must match exactly, as nothing is lower-cased here. The returned pointer points into the
// map and dangles after a rebuild or ClearDefCache, so don't keep it.
const BaseDef::ChartEntry* BaseDef::DefIDToChart(std::string_view inDefID) {
  DefIdMap& map = IdMap();
  if (NeedsBuild(map)) Build(map);
  const auto it = map.chartOfId.find(std::string(inDefID));
  if (it == map.chartOfId.end()) return nullptr;
  return &map.charts[it->second];
}

std::shared_ptr<BaseDef> BaseDef::GetDef(std::string_view inDefID, bool inShowErrors) {
  const ChartEntry* chart = DefIDToChart(inDefID);
  // The map build vouches only for its first chart, so the chart actually found is checked again
  // here.
  if (!chart || !chart->Alive()) return nullptr;
  return chart->getDef(std::string(inDefID), inShowErrors);
}

// Keeps the order of the ids and repeats a def whose id is repeated; the result can be shorter
// than the input, so positions need not match.
std::vector<std::shared_ptr<BaseDef>> BaseDef::GetDefs(const std::vector<std::string>& inDefIDs, bool inShowErrors) {
  std::vector<std::shared_ptr<BaseDef>> out;
  for (const std::string& id : inDefIDs)
    if (auto def = GetDef(id, inShowErrors)) out.push_back(std::move(def));
  return out;
}

void BaseDef::ClearDefCache() { IdMap() = DefIdMap{}; }

// Sets only these two fields: the id is taken as written, and lowerDefName stays "-1".
std::shared_ptr<BaseDef> BaseDef::FromJson(const nlohmann::json& object) {
  auto def = std::make_shared<BaseDef>();
  def->defID = object.value("defID", std::string());
  def->defName = object.value("defName", std::string());
  return def;
}

// Unlike components below, a null member here raises a type error instead of keeping the default.
void from_json(const nlohmann::json& j, BaseDef::ChartSerializedJSONComponent& out) {
  out.componentClass = j.value("componentClass", out.componentClass);
  out.componentJSON = j.value("componentJSON", out.componentJSON);
  out.componentIsCustom = j.value("componentIsCustom", out.componentIsCustom);
}

void from_json(const nlohmann::json& j, BaseDef::ChartSerializedJSON& out) {
  out.templateClass = j.value("templateClass", out.templateClass);
  out.templateFormatHash = j.value("templateFormatHash", out.templateFormatHash);
  if (const auto it = j.find("components"); it != j.end() && !it->is_null())
    out.components = it->get<std::vector<BaseDef::ChartSerializedJSONComponent>>();
}
