#pragma once
// The audio manager, least form: the sounds asked of it, in order, as "<call> <name>" lines
// ("ExecuteEvent tick", "PlayGemTick", "PlayUISound click"), and its music volume.
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

// An audio event of a template, by name.
struct CoreAudioEvent {
  std::string eventName;
};

// A sound of a template, by name.
struct CoreAudioSource {
  std::string clipName;
};

class CoreAudioManager {
 public:
  static void ExecuteEvent(const CoreAudioEvent& inEvent, Engine::GameObject* /*inOwner*/) {
    Played().push_back("ExecuteEvent " + inEvent.eventName);
  }
  static void PlayGemTick() { Played().push_back("PlayGemTick"); }
  static void PlayGemTickFinal() { Played().push_back("PlayGemTickFinal"); }
  static void PlayGemTickBonus() { Played().push_back("PlayGemTickBonus"); }
  static void PlayGemTickBonusFinal() { Played().push_back("PlayGemTickBonusFinal"); }
  static void PlayUISound(const CoreAudioSource& inSource) { Played().push_back("PlayUISound " + inSource.clipName); }
  static std::vector<std::string>& Played() {
    static std::vector<std::string> played;
    return played;
  }
};
