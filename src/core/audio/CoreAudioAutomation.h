#pragma once
// Drives mixer parameters from a value of another component: the value at
// `propertyThatWillDrive` (a property or field name, or a dotted path through records) of
// `componentThatWillDrive`, mapped from [min, max] to t in 0..1, sets each driven parameter.
// The component's class is found through its registered member table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/audio/CoreAudioEvent.h"

namespace Engine {
class MemberTable;
}

class CoreAudioAutomation : public ManagedBehaviour {
  KVRT_TYPE(CoreAudioAutomation, ManagedBehaviour, "CoreAudioAutomation")
  KVRT_MANAGED_BY("CoreAudioManager")

 public:
  CoreAudioAutomation();
  CoreAudioAutomation(const CoreAudioAutomation& other);
  ~CoreAudioAutomation() override;

  Engine::Ref<Engine::Component> componentThatWillDrive;
  std::string propertyThatWillDrive;
  float minForDrivingProperty = 0;
  float maxForDrivingProperty = 1;
  std::vector<std::shared_ptr<DrivenAudioParameter>> drivenProperties{nullptr};
  float curPropValue = 0;

  // The float at `path` of `object` (an object of `table`'s class), or none.
  static std::optional<float> GetProperty(const Engine::MemberTable* table, std::string_view path, const void* object);

 protected:
  void MUpdate() override;
};
