/*
 * Builds ready-made game objects for common interface controls. Each function creates a root of a
 * default size, adds its components and any child objects, and returns the root without a parent,
 * so placing it is up to the caller. The two helpers give the controls a common way to create
 * sized rectangles and labels in one text colour.
 */
#include "ui/framework/OVUIDefaultControls.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/framework/OVControls.h"

namespace {

// Channels run from 0 to 1, so 50 of 255 is about 0.196.
const Engine::Color kTextColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
const Engine::Color kTrackColor{0.35f, 0.35f, 0.35f, 1};
const Engine::Color kOffColor{0.6f, 0.6f, 0.6f, 1};
const Engine::Color kOnColor{0.3f, 0.75f, 0.3f, 1};

// The `false` keeps the object's local values when it is parented, instead of its place in the
// world. With no parent given, the object stays a root.
Engine::GameObject* Element(const char* name, Engine::Vector2 size, Engine::GameObject* parent = nullptr) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  Engine::EnsureRectTransform(go)->SetSizeDelta(size);
  return go;
}

// T must be a component type with a SetText method and a color member; both text classes used
// below meet this.
template <class T>
T* WithText(Engine::GameObject* go, const char* text) {
  T* label = go->AddComponent<T>();
  label->SetText(text);
  label->color = kTextColor;
  return label;
}

}  // namespace

Engine::GameObject* OVUIDefaultControls::CreateButton() {
  Engine::GameObject* go = Element("Button", {160, 30});
  auto* image = go->AddComponent<OVImage>();
  go->AddComponent<OVButton>()->targetGraphic = image;
  // The label is a child object with its own rectangle, so it can be stretched over the button
  // separately from the image on the root.
  Engine::GameObject* label = Element("Text", {0, 0}, go);
  label->GetComponent<Engine::RectTransform>()->FillParent();
  WithText<OVRichTextLabel>(label, "Button");
  return go;
}

Engine::GameObject* OVUIDefaultControls::CreateText() {
  Engine::GameObject* go = Element("Text", {160, 30});
  WithText<OVText>(go, "New Text");
  return go;
}

Engine::GameObject* OVUIDefaultControls::CreateRichTextLabel() {
  Engine::GameObject* go = Element("Text (Rich)", {200, 50});
  WithText<OVRichTextLabel>(go, "New Text");
  return go;
}

Engine::GameObject* OVUIDefaultControls::CreateImage() {
  Engine::GameObject* go = Element("Image", {100, 100});
  go->AddComponent<OVImage>();
  return go;
}

Engine::GameObject* OVUIDefaultControls::CreateToggleSlider() {
  Engine::GameObject* go = Element("Toggle Slider", {60, 30});
  go->AddComponent<OVImage>()->color = kTrackColor;
  Engine::GameObject* content = Element("Content", {0, 0}, go);
  content->GetComponent<Engine::RectTransform>()->FillParent();
  auto* fill = content->AddComponent<OVImage>();
  // Created after the content, so as the later sibling it is drawn on top. At 30 wide it covers
  // half of the 60-wide track.
  Engine::GameObject* handle = Element("Handle", {30, 30}, go);
  handle->AddComponent<OVImage>();
  // Fields are set before the slider is enabled: it places its parts when enabled.
  go->SetActive(false);
  // The content and handle already exist at this point, since the slider is given their rectangles
  // and images. The handle's image doubles as the slider's target graphic.
  auto* slider = go->AddComponent<OVToggleSlider>();
  slider->targetGraphic = handle->GetComponent<OVImage>();
  slider->m_ContentRect = content->GetComponent<Engine::RectTransform>();
  slider->m_ContentGraphic = fill;
  slider->m_ContentColorOff = kOffColor;
  slider->m_ContentColorOn = kOnColor;
  slider->m_HandleRect = handle->GetComponent<Engine::RectTransform>();
  go->SetActive(true);
  return go;
}
