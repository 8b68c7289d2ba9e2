#pragma once
// The pet adoption certificate, least form: the openings asked of it (the pet record and the
// owner name), in order, and whether it counts as open (from an opening until `Close`). No
// certificate is shown.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PetInfo;

class UI_Popup_PetAdoption {
 public:
  struct Opening {
    std::shared_ptr<PetInfo> pet;
    std::string ownerName;
  };
  static void Open(std::shared_ptr<PetInfo> pet, std::string ownerName) {
    Openings().push_back({std::move(pet), std::move(ownerName)});
    open_ = true;
  }
  static bool IsOpen() { return open_; }
  static void Close() { open_ = false; }
  static std::vector<Opening>& Openings() {
    static std::vector<Opening> openings;
    return openings;
  }

 private:
  inline static bool open_ = false;
};
