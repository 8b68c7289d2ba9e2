#pragma once
// The developer console's debug buttons as scene scripts hand them over, without the console's
// class: defined with the console (tools/console/DebugConsole.cpp).
namespace Engine {
class Object;
}

struct DebugButtonsSeam {
  static void Add(const Engine::Object* owner);
  static void Remove(const Engine::Object* owner);
};
