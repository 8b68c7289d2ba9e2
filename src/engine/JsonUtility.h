#pragma once
// JSON text to and from objects through their member tables (engine/MemberTable.h).
//
// Reading sets each field whose name stands as a key of the text's object, then each writable
// property so named through its setter (one call, only when the value reads); fields absent from
// the text keep their values and unknown keys are ignored. Vectors and quaternions are objects of
// their components ("x", "y", "z", "w"), colours of "r", "g", "b", "a" (a missing component keeps
// its value), enumerations are
// integers, records are objects and lists arrays. A value of the wrong type, out of range or too
// deep is logged and leaves its field as it was; a list is taken whole or not at all. A text that
// is not a JSON object (or not UTF-8, or nested past MaxDepth) is logged and changes nothing.
// A record whose table has a read check (MemberTable::readCheck) is read into a copy and taken
// only when the check passes.
// Handles to engine objects and values of other types are neither read nor written.
//
// Writing lists the fields in the table's order, numbers in the shortest form that reads back to
// the same value (locale-free; a whole float or double keeps ".0"), pretty with four spaces of indent.
// Threads: main thread only, like the objects it reaches.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MemberTable.h"

namespace Engine {

class JsonUtility {
 public:
  static constexpr int MaxDepth = 64;

  // While one lives, the faults of field values read on this thread are collected here instead
  // of logged (the bundle reader logs them with the record, object and component).
  class FaultCollector {
   public:
    struct Fault {
      std::string path;  // "lens.fieldOfView", "keys[2].time"
      std::string text;  // what is wrong, ending in "; left as it was"
    };
    FaultCollector();
    ~FaultCollector();
    FaultCollector(const FaultCollector&) = delete;
    FaultCollector& operator=(const FaultCollector&) = delete;
    const std::vector<Fault>& faults() const { return faults_; }
    void Add(std::string path, std::string text) { faults_.push_back({std::move(path), std::move(text)}); }

   private:
    std::vector<Fault> faults_;
    FaultCollector* outer_;
  };

  // What a read found of the text as a whole; for anything but Read nothing was changed.
  enum class Outcome { Read, Unreadable, NotAnObject };
  // FromJsonOverwrite for callers that report a bad text themselves: logs only bad field values.
  static Outcome Overwrite(std::string_view json, const MemberTable& table, void* object);

  // False (and a log) when the text is not a readable JSON object: nothing was changed.
  static bool FromJsonOverwrite(std::string_view json, const MemberTable& table, void* object);
  template <class T>
  static bool FromJsonOverwrite(std::string_view json, T& object) {
    return FromJsonOverwrite(json, T::StaticMembers(), &object);
  }

  // A value-initialised T overwritten from the text; nothing when the text does not read.
  template <class T>
  static std::optional<T> FromJson(std::string_view json) {
    T object{};
    if (!FromJsonOverwrite(json, object)) return std::nullopt;
    return object;
  }

  static std::string ToJson(const MemberTable& table, const void* object, bool pretty = false);

  // The deepest nesting of objects and arrays in `text`, outside strings; stops counting once past
  // `cap` (so a hostile text costs one pass and no stack).
  static int NestingDepth(std::string_view text, int cap);
  template <class T>
  static std::string ToJson(const T& object, bool pretty = false) {
    return ToJson(T::StaticMembers(), &object, pretty);
  }
};

}  // namespace Engine
