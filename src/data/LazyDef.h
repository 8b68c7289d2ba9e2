#pragma once
// Lazy def references: a def id (or a list of ids) held as written in a cell and looked up on
// the first read, so parsing one def never parses the charts it names.
//
// LazyDef<T>: Def() asks the resolver while no def is held; a none answer is not kept, so the
// next read asks again. Once resolved, the reference keeps that def object for its life (it
// does not follow later chart reloads). DefID() never resolves.
// LazyDefList<T>: Defs() resolves the whole list once; DefIDs() never resolves.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <class T>
class LazyDef {
 public:
  using GetFunc = std::function<std::shared_ptr<T>(const std::string&)>;

  LazyDef() = default;
  LazyDef(std::string inDefID, GetFunc inGetFunc) : getFunc_(std::move(inGetFunc)), defID_(std::move(inDefID)) {}

  // Resolves through TChart::GetDefWithDefID with errors shown; a def of another type is none.
  template <class TChart>
  static LazyDef InChart(std::string inDefID) {
    return LazyDef(std::move(inDefID), [](const std::string& id) {
      return std::dynamic_pointer_cast<T>(TChart::GetDefWithDefID(id, true));
    });
  }

  const std::string& DefID() const { return defID_; }
  const std::shared_ptr<T>& Def() const {
    if (!def_ && getFunc_) def_ = getFunc_(defID_);
    return def_;
  }
  bool IsResolved() const { return def_ != nullptr; }

  operator std::shared_ptr<T>() const { return Def(); }
  operator const std::string&() const { return DefID(); }

 private:
  GetFunc getFunc_;
  std::string defID_;
  mutable std::shared_ptr<T> def_;
};

template <class T>
class LazyDefList {
 public:
  using List = std::vector<std::shared_ptr<T>>;
  using GetFunc = std::function<List(const std::vector<std::string>&)>;

  LazyDefList() = default;
  LazyDefList(std::vector<std::string> inDefIDs, GetFunc inGetFunc)
      : getFunc_(std::move(inGetFunc)), defIDs_(std::move(inDefIDs)) {}

  const std::vector<std::string>& DefIDs() const { return defIDs_; }
  const List& Defs() const {
    if (!resolved_) {
      if (getFunc_) defs_ = getFunc_(defIDs_);
      resolved_ = true;
    }
    return defs_;
  }
  bool IsResolved() const { return resolved_; }

  operator const List&() const { return Defs(); }
  operator const std::vector<std::string>&() const { return DefIDs(); }

 private:
  GetFunc getFunc_;
  std::vector<std::string> defIDs_;
  mutable List defs_;
  mutable bool resolved_ = false;
};
