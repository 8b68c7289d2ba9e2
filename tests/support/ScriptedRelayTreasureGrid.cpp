// The treasure grid's table for the scripted relay server (ScriptedRelayServer.h).
#include <string>
#include <vector>

#include "support/ScriptedRelayServer.h"

std::vector<ScriptedRelayServer::DungeonStep> ScriptedRelayServer::TreasureGridRun() {
  // Column hints, then row hints: one good square in columns 0 and 1 and in rows 0 and 1.
  const Fields start{"gs", "3", "14", "1", "1", "0", "0", "0", "0", "0", "1", "1", "0", "0", "0", "0", "0"};
  return {
      {"ce", {{"ce", "5"}}},
      {"gs", {start}},
      {"cs", {{"cs", "2", "0", "-1", "0"}}},
      {"cs", {{"cs", "3", "0", "-1", "0"}}},
      {"cs", {{"cs", "4", "0", "-1", "0"}, {"ook"}}},
      {"cr", {}},
      {"cs", {{"cs", "0", "0", "0", "5"}}},
      {"cs", {{"cs", "1", "1", "1", "2"}, {"gf", "True", "10"}}},
      {"oc", {{"oc", "0", "False", "25"}, {"aco", "False"}}},
  };
}
