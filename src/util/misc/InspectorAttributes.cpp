/*
 * Guards typed access to an attribute's bound and resolves an enumeration's member names for a
 * compact selector. The setters record which type was stored last, and the getters refuse the
 * other one. The selector looks its enumeration up once, during construction.
 */
#include "util/misc/InspectorAttributes.h"

#include <stdexcept>
#include <string>

#include "util/core/EnumListAttribute.h"

namespace {

const char* TypeName(SingleBound::BoundType type) {
  switch (type) {
    case SingleBound::BoundType::Int32: return "Int32";
    case SingleBound::BoundType::Single: return "Single";
    case SingleBound::BoundType::None: break;
  }
  return "";
}

}  // namespace

int32_t SingleBound::IntBound() const {
  if (fixedType_ != BoundType::Int32)
    throw std::logic_error(std::string(TypeName(fixedType_)) + " is set, asked for int in " + AttributeName());
  return m_intBound;
}

// Storing an integer also switches the type, so a float set earlier can no longer be read through
// FloatBound.
void SingleBound::SetIntBound(int32_t value) {
  m_intBound = value;
  fixedType_ = BoundType::Int32;
}

float SingleBound::FloatBound() const {
  if (fixedType_ != BoundType::Single)
    throw std::logic_error(std::string(TypeName(fixedType_)) + " is set, asked for float in " + AttributeName());
  return m_floatBound;
}

void SingleBound::SetFloatBound(float value) {
  m_floatBound = value;
  fixedType_ = BoundType::Single;
}

RootSelectorCompactAttribute::RootSelectorCompactAttribute(std::string label_, std::string rootObjectName_,
                                                           bool returnsDefNameInsteadOfID_, bool customDraw_,
                                                           const std::type_info* enumTypeConstraint_)
    : RootSelectorAttribute(std::move(label_), std::move(rootObjectName_), returnsDefNameInsteadOfID_, customDraw_),
      enumTypeConstraint(enumTypeConstraint_) {
  if (!enumTypeConstraint) return;
  if (const EnumMemberList* list = EnumListAttribute::MemberList(*enumTypeConstraint)) {
    isEnum = true;
    // Copied, so later use of the names does not go through the list pointer.
    enumNames = list->names;
  }
}
