#pragma once
// Where a widget's object is shown: in the user interface when its parent is on the layer
// named "UI".
namespace Engine {
class GameObject;
}

class WidgetContext {
 public:
  static bool InUserInterface(const Engine::GameObject* object);
};
