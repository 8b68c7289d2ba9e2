#pragma once
// Collection records of the collection replies and their shared parser. A pack record starts
// with the pack id, a user record with the user name and its status; then def id, amount and
// lifetime amount. ParseCollections reads one record per call while fields remain (one pass);
// ParseTopCollections reads them all at once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/wire/UsernameInfo.h"

class XtReader;

struct CollectionData {
  std::string defId;
  int32_t amount = 0;
  int64_t createdTs = 0;
  int32_t lifetimeAmount = 0;
};

struct PackCollectionData : CollectionData {
  int32_t packId = 0;
};

struct UserCollectionData : CollectionData {
  UsernameInfo usernameInfo;
};

class CollectionUtils {
 public:
  template <class T>
  static T ParseCollectionData(XtReader& reader);

  // A single-pass sequence over the reader's remaining records.
  template <class T>
  class Collections {
   public:
    explicit Collections(XtReader& reader) : reader_(&reader) {}
    std::optional<T> Next();

   private:
    XtReader* reader_;
  };
  template <class T>
  static Collections<T> ParseCollections(XtReader& reader) {
    return Collections<T>(reader);
  }
  template <class T>
  static std::vector<T> ParseTopCollections(XtReader& reader);
};

template <>
PackCollectionData CollectionUtils::ParseCollectionData<PackCollectionData>(XtReader& reader);
template <>
UserCollectionData CollectionUtils::ParseCollectionData<UserCollectionData>(XtReader& reader);
extern template class CollectionUtils::Collections<PackCollectionData>;
extern template class CollectionUtils::Collections<UserCollectionData>;
extern template std::vector<PackCollectionData> CollectionUtils::ParseTopCollections<PackCollectionData>(XtReader&);
extern template std::vector<UserCollectionData> CollectionUtils::ParseTopCollections<UserCollectionData>(XtReader&);
