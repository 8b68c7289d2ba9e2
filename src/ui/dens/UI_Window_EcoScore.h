#pragma once
// The eco score window, least form: whether it exists (a plain value its opener or a test sets),
// the icon image def id of each generator def (set by its opener) and the generator details asked
// of it, in order. No window is shown, no score or rates listed.
#include <map>
#include <string>
#include <vector>

class UI_Window_EcoScore {
 public:
  inline static bool exists = false;
  inline static std::map<std::string, std::string> generatorIcons;
  // The image def id of the generator's icon; empty when unknown.
  static std::string GetGeneratorIconWithDenAccessoryDefID(const std::string& defId) {
    const auto it = generatorIcons.find(defId);
    return it == generatorIcons.end() ? std::string() : it->second;
  }
  static void OpenAndSetGeneratorDetail(const std::string& defId) { DetailsShown().push_back(defId); }
  static std::vector<std::string>& DetailsShown() {
    static std::vector<std::string> shown;
    return shown;
  }
  static void Reset() {
    exists = false;
    generatorIcons.clear();
    DetailsShown().clear();
  }
};
