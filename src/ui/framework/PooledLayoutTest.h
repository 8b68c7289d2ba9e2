#pragma once
// A demonstration of the pooled list group: at start every child rectangle of its object becomes
// two entries (one driving the rectangle, one without), sized as the rectangle; Shuffle mixes them.
#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class PooledLayoutGroup;

class PooledLayoutTest : public SceneBehaviour {
  KVRT_TYPE(PooledLayoutTest, SceneBehaviour, "PooledLayoutTest")

 public:
  PooledLayoutTest() = default;
  PooledLayoutTest(const PooledLayoutTest&) = default;
  Engine::Ref<PooledLayoutGroup> _layoutGroup;
  void Shuffle();

 protected:
  void Start() override;
};
