#pragma once
// The travelling trader standing in a level, least form: at its start it looks its def up by
// `travelingSalesmanDefID` in the travelling-salesman chart, takes its own object as
// `travelingSalesmanObject` and counts as set up. What it records: whether it is set up and the
// def found (none without the chart or the row). No model, store, calendar, trade window or level
// placement of its own.
#include <memory>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/GameObject.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class TravelingSalesmanDef;

class TravelingSalesman : public SceneBehaviour {
  KVRT_TYPE(TravelingSalesman, SceneBehaviour, "TravelingSalesman")
  KVRT_MEMBERS(TravelingSalesman)

 public:
  TravelingSalesman() = default;
  TravelingSalesman(const TravelingSalesman& other)
      : SceneBehaviour(other), travelingSalesmanDefID(other.travelingSalesmanDefID) {}

  std::string travelingSalesmanDefID;
  bool isSetup = false;
  std::shared_ptr<TravelingSalesmanDef> travelingSalesmanDef;
  Engine::Ref<Engine::GameObject> travelingSalesmanObject;

  // The def's id, empty without a def.
  std::string DefID() const;
  // The def's NPC def id ("npcRef"), empty without a def.
  std::string NpcDefID() const;

 protected:
  void Start() override;
};
