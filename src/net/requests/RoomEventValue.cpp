/*
 * Each constructor turns its value into text at once, through the matching Invariant::ToString
 * overload, so the original type is gone afterwards: 7 and "7" are equal.
 */
#include "net/requests/RoomEventValue.h"

#include "util/InvariantNumber.h"

RoomEventValue::RoomEventValue(int32_t value) : text_(Invariant::ToString(value)) {}
RoomEventValue::RoomEventValue(int64_t value) : text_(Invariant::ToString(value)) {}
RoomEventValue::RoomEventValue(float value) : text_(Invariant::ToString(value)) {}
RoomEventValue::RoomEventValue(double value) : text_(Invariant::ToString(value)) {}
RoomEventValue::RoomEventValue(bool value) : text_(Invariant::ToString(value)) {}
