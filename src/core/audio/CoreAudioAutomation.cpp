/*
 * Each managed update reads one number from another component by name, scales it to 0..1 and hands
 * it to the driven parameters. The lookup uses the member table of the driver's runtime class and
 * follows a dotted path one record at a time. If the path yields no number, the update ends and
 * the parameters get no new level.
 */
#include "core/audio/CoreAudioAutomation.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <typeinfo>

#include "core/logging/Dbg.h"
#include "engine/Component.h"
#include "engine/TypeRegistry.h"

CoreAudioAutomation::CoreAudioAutomation() = default;
// The copy shares the driven parameter records, since only their pointers are copied, and its
// curPropValue starts at 0.
CoreAudioAutomation::CoreAudioAutomation(const CoreAudioAutomation& other)
    : ManagedBehaviour(other), componentThatWillDrive(other.componentThatWillDrive),
      propertyThatWillDrive(other.propertyThatWillDrive), minForDrivingProperty(other.minForDrivingProperty),
      maxForDrivingProperty(other.maxForDrivingProperty), drivenProperties(other.drivenProperties) {}
CoreAudioAutomation::~CoreAudioAutomation() = default;

namespace {

// any_cast matches the exact stored type, so other integer widths and strings give no value.
std::optional<float> AsFloat(const Engine::Boxed& value) {
  if (const auto* f = std::any_cast<float>(&value)) return *f;
  if (const auto* d = std::any_cast<double>(&value)) return static_cast<float>(*d);
  if (const auto* i = std::any_cast<int32_t>(&value)) return static_cast<float>(*i);
  if (const auto* b = std::any_cast<bool>(&value)) return *b ? 1.0f : 0.0f;
  return std::nullopt;
}

}  // namespace

std::optional<float> CoreAudioAutomation::GetProperty(const Engine::MemberTable* table, std::string_view path,
                                                      const void* object) {
  if (!table) {
    Dbg::LogError("PropertyInfo for props is NULL");
    return std::nullopt;
  }
  if (!object) return std::nullopt;
  const size_t dot = path.find('.');
  const std::string_view head = path.substr(0, dot);
  const std::string_view rest = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  const Engine::PropertyInfo* property = table->FindProperty(head);
  const Engine::FieldInfo* field = property ? nullptr : table->FindField(head);
  if (!property && !field) return std::nullopt;
  Engine::Boxed value = property ? property->get(object) : field->get(object);
  if (rest.empty()) return AsFloat(value);
  const Engine::ValueType* type = property ? property->valueType : field->valueType;
  if (!type || type->kind != Engine::ValueKind::Record || !type->record || !type->boxedAddress) return std::nullopt;
  // The address is taken from the local box, so the box has to live until the nested lookup
  // returns.
  return GetProperty(&type->record(), rest, type->boxedAddress(value));
}

void CoreAudioAutomation::MUpdate() {
  ManagedBehaviour::MUpdate();
  Engine::Component* driver = componentThatWillDrive.get();
  if (!driver || drivenProperties.empty()) return;
  // The cast to void gives the start of the most derived object, the class whose table typeid
  // selects.
  const std::optional<float> value =
      GetProperty(Engine::TypeRegistry::Find(typeid(*driver)), propertyThatWillDrive, dynamic_cast<const void*>(driver));
  if (!value) return;
  curPropValue = *value;
  const float span = maxForDrivingProperty - minForDrivingProperty;
  // With a range of 10..20, 15 gives 0.5 and 25 gives 1; an empty range gives 0 instead of
  // dividing by zero.
  const float t = span != 0 ? std::clamp((*value - minForDrivingProperty) / span, 0.0f, 1.0f) : 0.0f;
  for (const auto& driven : drivenProperties) {
    if (!driven) {
      Dbg::LogError("DrivenAudioParameter is NULL", this);
      continue;
    }
    driven->UpdateValue(t);
  }
}
