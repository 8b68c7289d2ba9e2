#pragma once
// A table of name → value (null, boolean, number, text or a nested table) in insertion order, and
// its XML object form: "<dataObj>" … "</dataObj>"; a nested table "<obj o='NAME' t='a'>" …
// "</obj>"; null "<var n='NAME' t='x' />"; a boolean t='b' "1"/"0"; a number t='n' in invariant
// notation; a text t='s'. Texts and names are written with the five XML characters as entities.
// Reading takes 'b' as true only for "1", 'n' as an invariant double ("0" when it does not read)
// and 'x' as null; a text that is not XML, or has a document type, gives none with the error
// logged ("Problems parsing XML: ..."). Putting a name again replaces its value in place.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace SmartFoxClientAPI {

class SFSObject {
 public:
  using Value = std::variant<std::monostate, bool, double, std::string, std::shared_ptr<SFSObject>>;

  void Put(std::string_view name, Value value);
  void PutNull(std::string_view name) { Put(name, std::monostate{}); }
  void PutBool(std::string_view name, bool value) { Put(name, value); }
  void PutNumber(std::string_view name, double value) { Put(name, value); }
  void PutString(std::string_view name, std::string value) { Put(name, std::move(value)); }
  void PutObject(std::string_view name, std::shared_ptr<SFSObject> value) { Put(name, std::move(value)); }

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  bool IsNull(std::string_view name) const;
  // A missing name, or a value of another kind, gives false, 0, an empty text or none.
  bool GetBool(std::string_view name) const;
  double GetNumber(std::string_view name) const;
  std::string GetString(std::string_view name) const;
  std::shared_ptr<SFSObject> GetObj(std::string_view name) const;
  size_t Size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, Value>>& Entries() const { return entries_; }

  // The JSON object of the same members (nested tables as objects).
  nlohmann::json ToJson() const;

 private:
  const Value* Find(std::string_view name) const;
  std::vector<std::pair<std::string, Value>> entries_;
};

class SFSObjectSerializer {
 public:
  static std::string Serialize(const SFSObject& object);
  static std::shared_ptr<SFSObject> Deserialize(std::string_view xml);
};

}  // namespace SmartFoxClientAPI
