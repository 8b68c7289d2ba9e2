#pragma once
// The base of every mini-game's tuning record: the fields of the subclass's member table are the
// keys of the JSON object in its def's "GameDataJson" column. Loading overwrites only the fields
// the text names (unknown keys ignored, missing fields kept); a text that is not a JSON object
// (the column's default "Missing") or a missing def changes nothing.
#include <cstdint>
#include <string>

namespace Engine {
class MemberTable;
}

class MiniGameData {
 public:
  static constexpr int32_t cProjectID = 44;
  static constexpr const char* cChartName = "MiniGame";

  MiniGameData() = default;
  MiniGameData(const MiniGameData&) = default;
  MiniGameData& operator=(const MiniGameData&) = default;
  virtual ~MiniGameData() = default;

  // The live game's def id; without one, that of the first mini-game found in the loaded scenes.
  static std::string GetMiniGameDefID();
  // As GetMiniGameDefID, but "100910" and "102140" read the tuning data of "87259" and "101712".
  static std::string GetMiniGameDefIDWithMode();
  void LoadDataFromChart();
  // The record as JSON with its quotes escaped, queued for the developer data server under the
  // unmapped def id, and sent.
  void SaveDataToChart();
  void FinishedSaveToChart() {}

 protected:
  // The subclass's fields, and the record they belong to.
  virtual const Engine::MemberTable& DataMembers() const = 0;
  virtual void* DataObject() = 0;
};

// The typed tuning record: T names its fields with KVRT_MEMBERS.
template <class T>
class MiniGameDataOf : public MiniGameData {
 protected:
  const Engine::MemberTable& DataMembers() const override { return T::StaticMembers(); }
  void* DataObject() override { return static_cast<T*>(this); }
};
