/*
 * Plays animations that exist only as a frame count and a rate, held in a shared library by name.
 * Load copies an entry into the player, Play starts it, and Update advances a fractional frame
 * position until it completes or wraps. Because of the copy, later library changes do not reach a
 * loaded player.
 */
#include "engine/VectorAnimation.h"

#include <map>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

namespace {
struct Clip {
  int frames;
  float rate;
};
std::map<std::string, Clip, std::less<>>& Library() {
  static std::map<std::string, Clip, std::less<>> library;
  return library;
}
}  // namespace

void VectorAnimation::Register(const std::string& name, int frameCount, float frameRate) {
  // Counts and rates below the valid range become 1, which leaves a frame count of 0 to mean that
  // nothing is loaded.
  Library()[name] = {frameCount > 0 ? frameCount : 1, frameRate > 0 ? frameRate : 1};
}

void VectorAnimation::ClearLibrary() { Library().clear(); }

VectorAnimation::VectorAnimation() : ScriptedLayer("VectorAnimation") {
  // A scripted "complete" ends the play through the same function as Update does.
  OnEvent("complete", [this](std::span<const std::string>) {
    if (!playing_) Reject("nothing plays");
    Complete();
  });
}

bool VectorAnimation::Load(const std::string& name) {
  Call("Load " + name);
  const auto it = Library().find(name);
  if (it == Library().end()) {
    Debug::LogWarning("VectorAnimation: no animation named " + name);
    // The animation loaded before stays as it was, and keeps playing if it was.
    return false;
  }
  name_ = name;
  frameCount_ = it->second.frames;
  frameRate_ = it->second.rate;
  position_ = 0;
  playing_ = false;
  return true;
}

void VectorAnimation::Play() {
  Call("Play");
  if (frameCount_ == 0) return;
  // Playing again from the last frame rewinds: with 10 frames, position 9 goes back to 0.
  if (static_cast<int>(position_) >= frameCount_ - 1) position_ = 0;
  playing_ = true;
}

void VectorAnimation::Stop() {
  Call("Stop");
  playing_ = false;
  position_ = 0;
}

void VectorAnimation::SetFrame(int frame) {
  if (frameCount_ == 0) return;
  position_ = static_cast<float>(frame < 0 ? 0 : (frame >= frameCount_ ? frameCount_ - 1 : frame));
}

void VectorAnimation::Complete() {
  // The state is settled before the event, so a listener can call Play to start over.
  playing_ = false;
  position_ = static_cast<float>(frameCount_ - 1);
  completed.Invoke();
}

void VectorAnimation::Update() {
  if (!playing_) return;
  position_ += Time::deltaTime() * frameRate_;
  const auto count = static_cast<float>(frameCount_);
  if (!loop) {
    if (position_ >= count - 1) Complete();
    return;
  }
  // A loop wraps at the count, not at the last frame, so that frame gets its full time: with 10
  // frames, 10.5 becomes 0.5.
  if (position_ < count) return;
  while (position_ >= count) position_ -= count;
  loopCompleted.Invoke();
}

}  // namespace Engine
