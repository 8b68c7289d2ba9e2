// Any text as a mission entry of the log-in reply: MissionProgress::FromJson reads what it can,
// never raises, and holds exactly the tasks of its def (the def of "defId" 7 has tasks "1", "2"
// and "3"; any other id has no def and no tasks).
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "FuzzLog.h"
#include "data/features/MissionDefs.h"
#include "model/ItemDefs.h"
#include "model/MissionProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  static const bool hooked = [] {
    static const auto mission = [] {
      auto def = std::make_shared<MissionDef>();
      def->defID.assign(1, '7');
      for (const char* task : {"1", "2", "3"}) def->tasks.emplace_back(task);
      return def;
    }();
    ItemDefs::Hooks().getDef = [](InventoryType, std::string_view id) -> std::shared_ptr<BaseDef> {
      return id == "7" ? mission : nullptr;
    };
    return true;
  }();
  (void)hooked;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json entry = nlohmann::json::parse(text, nullptr, false);
  if (entry.is_discarded()) return 0;
  const MissionProgress read = MissionProgress::FromJson(entry);
  FUZZ_CHECK((read.def != nullptr) == (read.defId == "7"));
  FUZZ_CHECK(read.tasks.size() == (read.def ? 3u : 0u));
  for (const auto& [task, count] : read.tasks) FUZZ_CHECK(task.size() == 1 && task[0] >= '1' && task[0] <= '3');
  (void)read.Completed();
  return 0;
}
