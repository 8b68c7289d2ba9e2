#pragma once
// The assets made from bundle records whose contents are shared values: an animator controller,
// a timeline and a level's navigation source. Components name them with {"asset": name}
// (Animator's `runtimeAnimatorController`, PlayableDirector's `playableAsset`).
// Threads: main thread only.
#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/NavMesh.h"

namespace Engine {

class AnimatorController;
class TimelineAsset;

class AnimatorControllerAsset final : public Asset {
  KVRT_TYPE(AnimatorControllerAsset, Object, "Engine.AnimatorControllerAsset")

 public:
  AnimatorControllerAsset(std::string name, std::shared_ptr<AnimatorController> c)
      : Asset(std::move(name)), controller(std::move(c)) {}
  std::shared_ptr<AnimatorController> controller;
};

class PlayableAsset final : public Asset {
  KVRT_TYPE(PlayableAsset, Object, "Engine.PlayableAsset")

 public:
  PlayableAsset(std::string name, std::shared_ptr<TimelineAsset> t) : Asset(std::move(name)), timeline(std::move(t)) {}
  std::shared_ptr<TimelineAsset> timeline;
};

class NavMeshSourceAsset final : public Asset {
  KVRT_TYPE(NavMeshSourceAsset, Object, "Engine.NavMeshSourceAsset")

 public:
  NavMeshSourceAsset(std::string name, NavMeshSourceData s) : Asset(std::move(name)), source(std::move(s)) {}
  NavMeshSourceData source;
};

}  // namespace Engine
