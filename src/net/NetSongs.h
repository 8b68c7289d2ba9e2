#pragma once
// What the den item requests and the music service ask of the studio's songs, without their
// class. The studio's folder defines these (minigames/studios/NetSongs.cpp).
#include <memory>
#include <string>

class Song;

struct NetSongs {
  // A song read from its saved text; throws the text compressor's error when the text cannot be
  // read.
  static std::shared_ptr<Song> FromText(const std::string& text, std::string defaultPatchDefId);
  // The song's name def ids as sent, and its saved text.
  static const std::string& CombinedNameDefIds(const Song& song);
  static std::string Serialize(const Song& song);
};
