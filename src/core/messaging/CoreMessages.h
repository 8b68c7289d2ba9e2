/*
 * Carries typed data across the bus in public fields instead of named parameters. The constructors
 * fill only those fields, so the inherited event id is empty until SetEventId writes it, and
 * GetParam finds nothing in these messages. Listeners get the message by non-const reference, so a
 * change made by one is visible to whoever reads the same object next.
 */
#pragma once
// Message classes of the core.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/DeviceQualityLevel.h"
#include "core/messaging/Message.h"
#include "engine/Object.h"

// A forward declaration is enough here, since a shared_ptr member can hold an incomplete type.
class UI_Theme;

// Asks for an OK popup; the callback gets the pressed button's name.
class PopupAndCallbackMessage : public Message {
  KVRT_TYPE(PopupAndCallbackMessage, Message, "PopupAndCallbackMessage")

 public:
  PopupAndCallbackMessage(std::string text, std::string titleText, std::function<void(const std::string&)> onClosed)
      : message(std::move(text)), title(std::move(titleText)), callback(std::move(onClosed)) {}

  std::string message;
  std::string title;
  // May be empty; calling an empty std::function throws std::bad_function_call, so test it first.
  std::function<void(const std::string&)> callback;
};

// The new language is read from the settings.
class LanaguageChangedMessage : public Message {
  KVRT_TYPE(LanaguageChangedMessage, Message, "LanaguageChangedMessage")
};

class DeviceQualityChangedMessage : public Message {
  KVRT_TYPE(DeviceQualityChangedMessage, Message, "DeviceQualityChangedMessage")

 public:
  explicit DeviceQualityChangedMessage(::DeviceQualityLevel level) : QualityLevel(level) {}
  ::DeviceQualityLevel QualityLevel;
};

class CoreFinishManagerMessage : public Message {
  KVRT_TYPE(CoreFinishManagerMessage, Message, "CoreFinishManagerMessage")

 public:
  explicit CoreFinishManagerMessage(std::string_view name) : Name(name) {}
  // An owned copy, so the message does not depend on the lifetime of the text passed in.
  std::string Name;  // the manager's object name
};

class ThemeChangedMessage : public Message {
  KVRT_TYPE(ThemeChangedMessage, Message, "ThemeChangedMessage")

 public:
  // Leaves CurrentTheme null, so a listener must check it before use.
  ThemeChangedMessage() = default;
  explicit ThemeChangedMessage(std::shared_ptr<UI_Theme> theme) : CurrentTheme(std::move(theme)) {}
  std::shared_ptr<UI_Theme> CurrentTheme;
};

class AnimationEventMessage : public Message {
  KVRT_TYPE(AnimationEventMessage, Message, "AnimationEventMessage")

 public:
  AnimationEventMessage() = default;
  AnimationEventMessage(float floatData, int32_t intData, std::string stringData,
                        Engine::Ref<Engine::Object> objectData)
      : FloatData(floatData), IntData(intData), StringData(std::move(stringData)), ObjectData(std::move(objectData)) {}

  float FloatData = 0.0f;
  int32_t IntData = 0;
  std::string StringData;
  Engine::Ref<Engine::Object> ObjectData;
};
