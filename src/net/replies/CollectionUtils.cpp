/*
 * Parses collection records from a reader whose position is the only state, so records must be
 * taken in order. The owner's fields come first and the shared ones after, which is why ReadCommon
 * is called last.
 */
#include "net/replies/CollectionUtils.h"

#include "net/wire/XtReader.h"
#include "util/DateTime.h"

namespace {

void ReadCommon(XtReader& reader, CollectionData& data) {
  data.defId = reader.ReadDefId();
  data.amount = reader.ReadInt();
  data.lifetimeAmount = reader.ReadInt();
  // The time is the local UTC clock at parsing, not a field of the reply.
  data.createdTs = DateTime::UtcNow().Ticks();
}

}  // namespace

template <>
PackCollectionData CollectionUtils::ParseCollectionData<PackCollectionData>(XtReader& reader) {
  PackCollectionData data;
  data.packId = reader.ReadInt();
  ReadCommon(reader, data);
  return data;
}

template <>
UserCollectionData CollectionUtils::ParseCollectionData<UserCollectionData>(XtReader& reader) {
  UserCollectionData data;
  data.usernameInfo.userName = reader.ReadString();
  data.usernameInfo.status = reader.ReadEnumInt<UserNameStatus>();
  ReadCommon(reader, data);
  return data;
}

template <class T>
std::optional<T> CollectionUtils::Collections<T>::Next() {
  // There is no record count; the end of the fields ends the sequence.
  if (!reader_->HasNext()) return std::nullopt;
  return ParseCollectionData<T>(*reader_);
}

template <class T>
std::vector<T> CollectionUtils::ParseTopCollections(XtReader& reader) {
  std::vector<T> out;
  while (reader.HasNext()) out.push_back(ParseCollectionData<T>(reader));
  return out;
}

// The template bodies live in this file, so another record type needs its own parser
// specialization and instantiations here.
template class CollectionUtils::Collections<PackCollectionData>;
template class CollectionUtils::Collections<UserCollectionData>;
template std::vector<PackCollectionData> CollectionUtils::ParseTopCollections<PackCollectionData>(XtReader&);
template std::vector<UserCollectionData> CollectionUtils::ParseTopCollections<UserCollectionData>(XtReader&);
