#pragma once
// Bus callbacks. A callback is a function plus the object it is called on; two callbacks are the
// same when both are. Member functions: (object, &Class::Method); free functions and lambdas
// without captures: the function; other callables are stored once, and copies of the callback
// share that storage and count as the same callback. A member function of a scene object is not
// called once the object is destroyed: the call throws MissingReferenceError instead.
#include <array>
#include <concepts>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <type_traits>
#include <utility>

#include "core/messaging/IMessage.h"
#include "engine/Object.h"

// The type-erased form the bus stores.
class BusCallback {
 public:
  // `exact`: the message is of the callback's message class itself (no cast needed).
  using Thunk = void (*)(const BusCallback&, IMessage&, bool exact);
  using FunctionKey = Engine::FunctionKey;

  BusCallback() = default;

  explicit operator bool() const { return thunk_ != nullptr; }
  // Throws InvalidCastError when the message is not of the callback's message class, and
  // MissingReferenceError when its scene object is destroyed.
  void operator()(IMessage& message) const {
    if (anchor_ && !anchor_->object) Engine::detail::ThrowMissing(Engine::Object::StaticType());
    thunk_(*this, message, messageType_ && &message.GetType() == messageType_);
  }
  // As operator(), for a callback whose stored copy may go while it runs (a bus registration
  // removed by a nested send), `type` being the message's type record. A callback that owns
  // something (a one-shot wrapper, a stored callable) is called through a copy holding it; a plain
  // member or free function is called as it is stored: its thunk reads the callback's fields
  // before the call and nothing after.
  void CallDetached(IMessage& message, const Engine::TypeInfo& type) const {
    if (anchor_ && !anchor_->object) Engine::detail::ThrowMissing(Engine::Object::StaticType());
    const bool exact = &type == messageType_;
    if (!owner_) {
      thunk_(*this, message, exact);
      return;
    }
    BusCallback held;
    held.thunk_ = thunk_;
    held.messageType_ = messageType_;
    held.target_ = target_;
    held.targetType_ = targetType_;
    held.function_ = function_;
    held.owner_ = owner_;
    held.thunk_(held, message, exact);
  }
  // A destroyed scene object's callback is not the same as one of a new object at its address.
  bool SameAs(const BusCallback& other) const {
    return target_ == other.target_ && function_ == other.function_ && anchor_ == other.anchor_;
  }
  // The object the callback is called on; nullptr for a free function.
  const void* target() const { return target_; }
  // For diagnostics: the target's class (none for a free function), and the target as an
  // engine object while it lives (none for other targets).
  const std::type_info* targetType() const { return targetType_; }
  const Engine::Object* targetObject() const { return anchor_ ? anchor_->object : nullptr; }

  // `keepAlive` owns the object for as long as the callback exists (one-shot wrappers).
  template <class T, class C>
  static BusCallback Member(C* object, void (C::*fn)(T&), std::shared_ptr<void> keepAlive = {}) {
    BusCallback cb;
    if (!object || !fn) return cb;
    cb.thunk_ = &MemberThunk<T, C>;
    cb.messageType_ = ExactType<T>();
    cb.target_ = static_cast<void*>(object);
    cb.targetType_ = &typeid(C);
    cb.function_ = Engine::MakeFunctionKey(fn);
    cb.owner_ = std::move(keepAlive);
    if constexpr (std::is_base_of_v<Engine::Object, C>)
      cb.anchor_ = static_cast<const Engine::Object*>(object)->Anchor();
    return cb;
  }

  template <class T>
  static BusCallback Free(void (*fn)(T&)) {
    BusCallback cb;
    if (!fn) return cb;
    cb.thunk_ = &FreeThunk<T>;
    cb.messageType_ = ExactType<T>();
    cb.function_ = Engine::MakeFunctionKey(fn);
    return cb;
  }

  template <class T, class F>
  static BusCallback Functor(F fn) {
    BusCallback cb;
    auto stored = std::make_shared<F>(std::move(fn));
    cb.thunk_ = &FunctorThunk<T, F>;
    cb.messageType_ = ExactType<T>();
    cb.target_ = stored.get();
    cb.targetType_ = &typeid(F);
    cb.owner_ = std::move(stored);
    return cb;
  }

  // Throws InvalidCastError when the message is not a T.
  template <class T>
  static T& Cast(IMessage& message) {
    if constexpr (std::is_same_v<T, IMessage>) {
      return message;
    } else {
      if (&message.GetType() == ExactType<T>()) return static_cast<T&>(message);
      if (T* typed = dynamic_cast<T*>(&message)) return *typed;
      throw InvalidCastError(message.GetType().fullName, T::StaticType().fullName);
    }
  }

 private:
  // The type record a message of class T itself has; none for a class that declares no record of
  // its own (it shares its base's) and for IMessage (every message is one).
  template <class T>
  static const Engine::TypeInfo* ExactType() {
    if constexpr (std::is_same_v<T, IMessage>) {
      return nullptr;
    } else if constexpr (std::is_same_v<decltype(&T::GetType), const Engine::TypeInfo& (T::*)() const>) {
      return &T::StaticType();
    } else {
      return nullptr;
    }
  }
  template <class T>
  [[gnu::noinline]] static T& CastSlow(IMessage& message) {
    return Cast<T>(message);
  }
  template <class T>
  static T& Typed(IMessage& message, bool exact) {
    if constexpr (std::is_same_v<T, IMessage>) {
      return message;
    } else {
      if (exact) [[likely]]
        return static_cast<T&>(message);
      return CastSlow<T>(message);
    }
  }

  template <class T, class C>
  static void MemberThunk(const BusCallback& cb, IMessage& message, bool exact) {
    const auto fn = Engine::FunctionFromKey<void (C::*)(T&)>(cb.function_);
    C* const target = static_cast<C*>(cb.target_);
    (target->*fn)(Typed<T>(message, exact));
  }
  template <class T>
  static void FreeThunk(const BusCallback& cb, IMessage& message, bool exact) {
    const auto fn = Engine::FunctionFromKey<void (*)(T&)>(cb.function_);
    fn(Typed<T>(message, exact));
  }
  template <class T, class F>
  static void FunctorThunk(const BusCallback& cb, IMessage& message, bool exact) {
    (*static_cast<F*>(cb.target_))(Typed<T>(message, exact));
  }

  Thunk thunk_ = nullptr;
  const Engine::TypeInfo* messageType_ = nullptr;  // ExactType of the message class
  void* target_ = nullptr;
  const std::type_info* targetType_ = nullptr;
  FunctionKey function_{};
  std::shared_ptr<void> owner_;
  std::shared_ptr<Engine::ObjectAnchor> anchor_;  // the target's, when it is a scene object
};

// A callback taking a T (a message class; `Message` for the untyped forms).
template <class T>
class MessageCallback {
 public:
  MessageCallback() = default;
  MessageCallback(std::nullptr_t) {}
  template <class C>
  MessageCallback(C* object, void (C::*fn)(T&)) : erased_(BusCallback::Member<T>(object, fn)) {}
  MessageCallback(void (*fn)(T&)) : erased_(BusCallback::Free<T>(fn)) {}
  template <class F>
    requires(std::is_invocable_v<F&, T&> && !std::is_same_v<std::remove_cvref_t<F>, MessageCallback> &&
             !std::is_null_pointer_v<std::remove_cvref_t<F>> && !std::is_pointer_v<std::remove_cvref_t<F>>)
  MessageCallback(F fn) {
    if constexpr (std::is_convertible_v<F, void (*)(T&)>)
      erased_ = BusCallback::Free<T>(static_cast<void (*)(T&)>(fn));
    else
      erased_ = BusCallback::Functor<T>(std::move(fn));
  }

  explicit operator bool() const { return static_cast<bool>(erased_); }
  void operator()(T& message) const { erased_(message); }
  bool SameAs(const MessageCallback& other) const { return erased_.SameAs(other.erased_); }
  const BusCallback& erased() const { return erased_; }

 private:
  BusCallback erased_;
};
