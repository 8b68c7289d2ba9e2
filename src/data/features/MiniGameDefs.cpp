/*
 * Loads mini-game and maze defs and interprets the columns that hold more than one value. Game
 * logic stays as JSON text and is parsed on each read, so the journal and lobby lookups go through
 * GetLogicString and Logic every time. Maze ranges are split during the load and can end it by
 * throwing, while tier lists stay as text until GetTopTier is called.
 */
#include "data/features/MiniGameDefs.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/charts/VelmoraJournalChartData.h"
#include "data/features/FeatureCells.h"
#include "util/InvariantNumber.h"

void MiniGameDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizedNameID = LoadString("LocalizedName");
  localizedHintID = LoadString("LocalizedHintRef");
  localizedHowToPlayID = LoadString("LocalizedHowToPlayRef");
  localizedInfoID = LoadString("LocalizedInfoID");
  movieRef = LoadString("MovieRef");
  levelRef = LoadString("LevelRef");
  factsIDs = FeatureCells::ListOrEmpty(LoadStringList("FactRef"));
  gameCountVar = LoadString("GameCountVar");
  minPlayers = LoadInt("MinPlayers");
  maxPlayers = LoadInt("MaxPlayers");
  maxGemsEarnedAtOnce = LoadInt("MaxGemsEarnedAtOnce");
  currencyAwarded = static_cast<CurrencyType>(LoadInt("CurrencyAwarded"));
  imageRef = LoadString("ImageRef");
  gameDataJson = LoadString("GameDataJson");
}

bool MiniGameDef::IsAvailable() const {
  // Tested before the lookup, so a game without a level answers false without an error being shown
  // for its id.
  if (!isValidDefID(levelRef)) return false;
  const auto level = LevelChartData::GetDefWithDefID(levelRef, true);
  return level && level->IsAvailable();
}

std::optional<nlohmann::json> MiniGameDef::Logic() const {
  if (gameDataJson.empty() || gameDataJson == "Missing" || gameDataJson == "-1") return std::nullopt;
  // With exceptions turned off, malformed text yields a discarded value. That is not an object
  // either, so bad syntax and a valid array or number take the same error path below.
  nlohmann::json parsed = nlohmann::json::parse(gameDataJson, nullptr, false);
  if (!parsed.is_object()) {
    Dbg::LogError("MiniGameDef " + defID + ": GameDataJson is not a JSON object: " + gameDataJson);
    return std::nullopt;
  }
  return parsed;
}

std::optional<std::string> MiniGameDef::GetLogicString(std::string_view key) const {
  const std::optional<nlohmann::json> logic = Logic();
  if (!logic) return std::nullopt;
  const auto found = logic->find(key);
  if (found == logic->end()) return std::nullopt;
  // Returned directly because dump would put quotes around the text, and an id in quotes would not
  // match a def.
  if (found->is_string()) return found->get<std::string>();
  // The parser stores non-negative integers as unsigned, and these can exceed the int64_t range,
  // so they are dumped; negative ones go through int64_t. Thus 120 gives "120" and -5 gives "-5".
  if (found->is_number_integer()) return found->is_number_unsigned() ? found->dump() : Invariant::ToString(found->get<int64_t>());
  if (found->is_number_float()) return Invariant::ToString(found->get<double>());
  return found->dump();
}

// The id may be written as a JSON text or a number, since GetLogicString turns both into the same
// string.
std::shared_ptr<VelmoraJournalDef> MiniGameDef::WhatsNewJournalDef() const {
  const std::optional<std::string> id = GetLogicString("whatsNewVJ");
  return id ? VelmoraJournalChartData::GetDefWithDefID(*id, true) : nullptr;
}

std::shared_ptr<LevelDef> MiniGameDef::LobbyLevel() const {
  const std::optional<std::string> id = GetLogicString("lobbyLevelDefID");
  return id ? LevelChartData::GetDefWithDefID(*id, true) : nullptr;
}

void MiniGameBalanceDef::LoadEntry() {
  BaseDef::LoadEntry();
  Int = LoadInt("Int");
  Float = LoadFloat("Float");
}

void MazeDef::LoadEntry() {
  BaseDef::LoadEntry();
  objectiveLocalizationRef = LoadString("ObjectiveLocalizationRef");
  objectiveSingularLocalizationRef = LoadString("ObjectiveSingularLocalizationRef");
  calendarRef = LoadString("CalendarRef");
  minigameRef = LoadString("MinigameRef");
  interactableProbability = LoadFloat("InteractableProbability");
  interactableSocialProbability = LoadFloat("InteractableSocialProbability");
  interactableTouchProbability = LoadFloat("InteractableTouchProbability");
  objectivesPerPlayer = LoadString("ObjectivesPerPlayer");
  chestsPerPlayer = LoadString("ChestsPerPlayer");
  timer = LoadFloat("Timer");
  bundleIdRef = LoadString("BundleIDRef");
  collectionRef = LoadString("CollectionRef");
  perfectRunSapphireBonus = LoadInt("PerfectRunSapphireBonus");
  minMaxInteractableObjectives = LoadString("MinMaxInteractableObjectives");
  // Parses the text stored just above, so it has to follow that read. If it throws, the columns
  // below it are not read, among them the social and touch ranges and the colour.
  SetMinMaxObjectives();
  minMaxInteractableSocialObjectives = LoadString("MinMaxInteractableSocialObjectives");
  SetMinMaxSocialObjectives();
  minMaxInteractableTouchObjectives = LoadString("MinMaxInteractableTouchObjectives");
  SetMinMaxTouchObjectives();
  colorModifier = LoadColor("ColorModifier");
  secondaryObjectiveGoal = LoadInt("SecondaryObjectiveGoal");
}

std::shared_ptr<MiniGameDef> MazeDef::MiniGameRef() {
  if (!_MiniGameRef) _MiniGameRef = MiniGameChartData::GetDefWithDefID(minigameRef, true);
  return _MiniGameRef;
}

// For "1=3,4=8,2=5" key 1 sets the result to 3, key 4 raises it to 8, and key 2 is passed over, so
// the answer is 8. The keys need not be sorted.
int32_t MazeDef::GetTopTier(std::string_view tiers) {
  int32_t bestKey = std::numeric_limits<int32_t>::min();
  int32_t result = 0;
  size_t start = 0;
  // The equality lets a trailing comma through: start then equals the size, substr gives an empty
  // item, and that item is skipped for lack of '='.
  while (start <= tiers.size()) {
    const size_t comma = tiers.find(',', start);
    const std::string_view item = tiers.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const size_t equals = item.find('=');
    int32_t key = 0;
    int32_t value = 0;
    if (equals != std::string_view::npos && Invariant::TryParseInt32(item.substr(0, equals), key) && key > bestKey) {
      const std::string_view rest = item.substr(equals + 1);
      // The value ends at a second '=', so "4=8=9" reads 8. The best key moves only once the value
      // has parsed: "1=3,4=x" still answers 3.
      if (Invariant::TryParseInt32(rest.substr(0, rest.find('=')), value)) {
        bestKey = key;
        result = value;
      }
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return result;
}

// Parts after the second are ignored: "2,5,9" gives 2 and 5. The order of the two numbers is not
// checked. outMin is written before the second part is parsed, so "2,x" throws with outMin already
// 2.
void MazeDef::ParseMinMax(std::string_view text, int32_t& outMin, int32_t& outMax) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) throw std::out_of_range("min-max text without a second part: " + std::string(text));
  const std::string_view rest = text.substr(comma + 1);
  outMin = Invariant::ParseInt32(text.substr(0, comma));
  outMax = Invariant::ParseInt32(rest.substr(0, rest.find(',')));
}

void MazeCollectionChartDef::LoadEntry() {
  BaseDef::LoadEntry();
  // Cast without a range check; code that uses the type must allow for numbers outside the
  // enumerators, as the field's own default of -1 already is.
  collectionType = static_cast<ECollectionType>(LoadInt("Type"));
  imageRef = LoadString("ImageRef");
  achievementGroupRef = LoadString("AchievementGroupRef");
}
