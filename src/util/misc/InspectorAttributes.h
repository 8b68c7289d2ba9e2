#pragma once
// Field attributes the data and scene editors read; at run time they only hold their values
// (member tables carry them as records), apart from the typed bound getters of SingleBound.
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/MemberTable.h"

struct ApplyBuildPresetAttribute : Engine::Attribute {};
struct ReloadCSVAttribute : Engine::Attribute {};
struct SearchCSVAttribute : Engine::Attribute {};

// Disables (or hides) the field while the member `valueName` has the value `whenValueIs`.
struct InspectorDisableOrHideByValueAttribute : Engine::Attribute {
  InspectorDisableOrHideByValueAttribute(std::string valueName_, bool whenValueIs_, bool hide_ = false)
      : valueName(std::move(valueName_)), whenValueIs(whenValueIs_), hide(hide_) {}
  std::string valueName;
  bool whenValueIs;
  bool hide;
};

// The field is drawn by the methods whose names begin with `methodBaseName`.
struct InspectorOnDrawAttribute : Engine::Attribute {
  explicit InspectorOnDrawAttribute(std::string methodBaseName_) : methodBaseName(std::move(methodBaseName_)) {}
  std::string methodBaseName;
};

// One bound, integer or float. Reading the bound of the other type raises std::logic_error
// "<fixed type> is set, asked for int in <attribute>" (or "... asked for float in ...").
class SingleBound : public Engine::Attribute {
 public:
  enum class BoundType { None, Int32, Single };

  BoundType FixedType() const { return fixedType_; }
  int32_t IntBound() const;
  void SetIntBound(int32_t value);
  float FloatBound() const;
  void SetFloatBound(float value);

 protected:
  virtual const char* AttributeName() const = 0;

 private:
  BoundType fixedType_ = BoundType::None;
  float m_floatBound = 0.0f;
  int32_t m_intBound = 0;
};

class NotLessThan final : public SingleBound {
 public:
  explicit NotLessThan(int32_t bound) { SetIntBound(bound); }
  explicit NotLessThan(float bound) { SetFloatBound(bound); }

 protected:
  const char* AttributeName() const override { return "NotLessThan"; }
};

class NotMoreThan final : public SingleBound {
 public:
  explicit NotMoreThan(int32_t bound) { SetIntBound(bound); }
  explicit NotMoreThan(float bound) { SetFloatBound(bound); }

 protected:
  const char* AttributeName() const override { return "NotMoreThan"; }
};

// The field holds a def id (or name) picked from the root object `rootObjectName`.
struct RootSelectorAttribute : Engine::Attribute {
  RootSelectorAttribute(std::string label_, std::string rootObjectName_, bool returnsDefNameInsteadOfID_ = false,
                        bool customDraw_ = false)
      : label(std::move(label_)),
        rootObjectName(std::move(rootObjectName_)),
        returnsDefNameInsteadOfID(returnsDefNameInsteadOfID_),
        customDraw(customDraw_) {}
  std::string label;
  std::string rootObjectName;
  bool returnsDefNameInsteadOfID;
  bool customDraw;
};

// A root selector limited to the members of an enumeration (a registered one: see
// EnumListAttribute); for any other constraint, or none, isEnum is false and enumNames none.
struct RootSelectorCompactAttribute : RootSelectorAttribute {
  RootSelectorCompactAttribute(std::string label_, std::string rootObjectName_, bool returnsDefNameInsteadOfID_,
                               bool customDraw_, const std::type_info* enumTypeConstraint_);
  const std::type_info* enumTypeConstraint;
  bool isEnum = false;
  std::optional<std::vector<std::string>> enumNames;
};
