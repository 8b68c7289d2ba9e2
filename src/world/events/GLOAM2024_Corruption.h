#pragma once
// The corruption countdown of the trapped guide: the corruption drains linearly over the window
// of calendar "90948" (to its range end plus the specific day's hours and minutes), shown as a
// coloured percentage in format "90959"; the trapped and freed groups follow it, the freeing
// video (movie def "90975") plays when the freeing comes during a visit that began less than a
// day before it, and the event's orb gift ("89608") starts the machine's give-orb cut-scene once
// the last gift popup closes.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine
class CorruptionMachine;
class GiftListMessage;

class GLOAM2024_Corruption : public ManagedBehaviour {
  KVRT_TYPE(GLOAM2024_Corruption, ManagedBehaviour, "GLOAM2024_Corruption")
  KVRT_MEMBERS(GLOAM2024_Corruption)

 public:
  static constexpr const char* kBreakoutCalendar = "90948";
  static constexpr const char* kLabelFormat = "90959";
  static constexpr const char* kFreeingMovie = "90975";
  static constexpr const char* kOrbItem = "89608";

  GLOAM2024_Corruption() = default;
  GLOAM2024_Corruption(const GLOAM2024_Corruption& other);
  ~GLOAM2024_Corruption() override;

  std::vector<Engine::Ref<Engine::GameObject>> onIfTuffleTrapped;
  std::vector<Engine::Ref<Engine::GameObject>> offIfTuffleTrapped;
  Engine::Ref<Engine::UILabel> labelCountdown;
  Engine::Ref<CorruptionMachine> corruptionMachine;
  bool forceTuffleFree = false;

  // 1 at the window's start falling to 0 at its end (negative after); 0 before it starts or for
  // an empty window, 1 without the calendar.
  float CorruptionPercentage() const;
  bool TuffleFree() const { return CorruptionPercentage() <= 0; }
  bool ForceFromEditor() const;
  static Engine::Color CorruptionTextColor(float percentage);
  // "[RRGGBB]" + the value with two decimals + "%", the value at least 0.01.
  static std::string CorruptionText(float percentage);
  void RefreshTuffleFreeObjects();
  void GiveOrb();
  void PlayTuffleFreeVideo();
  void OnGiftPush(GiftListMessage& message);
  void OnAllGiftsClosed();
  bool CheckForFreeing() const { return checkForFreeing_; }

  void MStart() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  bool checkForFreeing_ = false;
  bool listening_ = false;
  int giftSubscriptions_ = 0;
};
