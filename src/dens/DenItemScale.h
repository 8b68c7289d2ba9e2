#pragma once
// Shows and hides a member-only den item by scaling: hiding shrinks the object to nothing over
// 0.5 s (in-back ease) and then deactivates it; showing activates it at once and, 0.5 s later,
// grows it back to the scale it had when the component started over 1 s (out-bounce ease).
#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class DenItemScale final : public SceneBehaviour {
  KVRT_TYPE(DenItemScale, SceneBehaviour, "DenItemScale")
  KVRT_MEMBERS(DenItemScale)

 public:
  DenItemScale() = default;
  DenItemScale(const DenItemScale& other) = default;

  void Start() override;
  void Scale(bool show);
  const Engine::Vector3& originalScale() const { return _originalScale; }

 private:
  void RecordOriginalScale();
  Engine::Vector3 _originalScale{1, 1, 1};
  bool recorded_ = false;
};
