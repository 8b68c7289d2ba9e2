#include "net/NetSongs.h"

// The studio's answers to the den item requests and the music service.
#include <memory>
#include <string>
#include <utility>

#include "minigames/studios/Song.h"

std::shared_ptr<Song> NetSongs::FromText(const std::string& text, std::string defaultPatchDefId) {
  return std::make_shared<Song>(text, std::move(defaultPatchDefId));
}

const std::string& NetSongs::CombinedNameDefIds(const Song& song) { return song.CombinedNameDefIds; }

std::string NetSongs::Serialize(const Song& song) { return song.SerializeSong(); }
