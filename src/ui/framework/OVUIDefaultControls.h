#pragma once
// Default controls for authoring tools: each call makes a new scene object (without a parent)
// carrying one of the game's canvas controls, sized and coloured as a starting point:
//   button 160 × 30, white image, child label "Button";
//   plain text and rich-text label 160 × 30 / 200 × 50, "New Text";
//   image 100 × 100, white;
//   toggle slider 60 × 30: a dark grey track, a content fill coloured grey when off and green when
//   on, and a 30 × 30 white handle, all wired to the slider.
namespace Engine {
class GameObject;
}

class OVUIDefaultControls {
 public:
  static Engine::GameObject* CreateButton();
  static Engine::GameObject* CreateText();
  static Engine::GameObject* CreateRichTextLabel();
  static Engine::GameObject* CreateImage();
  static Engine::GameObject* CreateToggleSlider();
};
