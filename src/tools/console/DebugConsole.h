#pragma once
// The least of the in-game developer console that scene scripts reach: handing an object's debug
// buttons to the console and taking them back. The console is disabled in this build, so both
// register nothing; the full registry replaces the bodies when the console lands.
namespace Engine {
class Object;
}

namespace OV::Debug {

class DebugConsole {
 public:
  static bool enabled() { return false; }
  static void AddDebugButtons(const Engine::Object* owner);
  static void RemoveDebugButtons(const Engine::Object* owner);
};

}  // namespace OV::Debug
