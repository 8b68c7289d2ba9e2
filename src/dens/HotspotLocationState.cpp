/*
 * Reads one location's state in field order, stopping after a zero inventory id because an empty
 * location sends nothing more.
 */
#include "dens/HotspotLocationState.h"

#include "net/wire/XtReader.h"

HotspotLocationState HotspotLocationState::FromServerMessage(XtReader& reader) {
  HotspotLocationState state;
  state.locationDefId = reader.ReadDefId();
  state.invId = reader.ReadInt();
  if (state.invId == 0) return state;
  state.defId = reader.ReadDefId();
  for (std::string& color : state.colors) color = reader.ReadDefId();
  return state;
}
