#pragma once
// Interfaces of bus messages and of the reply payloads that shared code reads.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/TypeInfo.h"

// Every message: the bus writes the event id at each send and calls ReturnToPool after each
// delivery.
class IMessage {
  KVRT_TYPE_ROOT(IMessage, "IMessage")

 public:
  virtual ~IMessage() = default;
  virtual const std::string& EventId() const = 0;
  virtual void SetEventId(std::string_view eventId) = 0;
  virtual void ReturnToPool() = 0;
};

// A value or message that is not of the type asked for.
class InvalidCastError : public std::runtime_error {
 public:
  InvalidCastError(std::string_view fromType, std::string_view toType)
      : std::runtime_error("Unable to cast object of type '" + std::string(fromType) + "' to type '" +
                           std::string(toType) + "'.") {}
};

// A message that carries the tag of a tagged send.
class ITaggedMessage {
 public:
  virtual ~ITaggedMessage() = default;
  virtual const std::string& GetTag() const = 0;
};

// Defined with the data definitions.
enum class CurrencyType : int32_t;

class ICurrencyMessage {
 public:
  virtual ~ICurrencyMessage() = default;
  virtual int32_t CurrencyBalance() const = 0;
  virtual ::CurrencyType CurrencyType() const = 0;
};

class IInventoryIDMessage {
 public:
  virtual ~IInventoryIDMessage() = default;
  virtual int32_t InventoryID() const = 0;
};

class ISuccessMessage {
 public:
  virtual ~ISuccessMessage() = default;
  virtual bool Success() const = 0;
};
