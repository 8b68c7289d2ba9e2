#pragma once
// The colour schemes of the skinned buttons: the `Core` manager of field `skinManager`, holding
// five schemes A to E (a label and a background colour each, from its template) and the def ids
// of the three price skins of the store windows. `SetColor` paints a kit widget with one colour of
// a scheme; a scheme or type outside its enumeration logs "Scheme not supported" or "Type not
// supported" and leaves the widget as it was, as does a scheme the template does not fill.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Color.h"

namespace Engine {
class UIWidget;
}

class SkinManager : public SingletonManagerBase<SkinManager> {
  KVRT_TYPE(SkinManager, SingletonManagerBase<SkinManager>, "SkinManager")

 public:
  enum class EScheme : int32_t { SCHEME_A = 0, SCHEME_B = 1, SCHEME_C = 2, SCHEME_D = 3, SCHEME_E = 4 };
  enum class EType : int32_t { LABEL = 0, BACKGROUND = 1 };
  struct SchemeInfo {
    Engine::Color label;
    Engine::Color background;
  };

  SkinManager() = default;
  SkinManager(const SkinManager& other) = default;

  std::string skinGems, skinSapphires, skinTickets;
  std::vector<SchemeInfo> schemeInfos;

  // Entries 0 to 4 of `schemeInfos`; a default record when the template holds fewer.
  SchemeInfo schemeA() const { return Scheme(0); }
  SchemeInfo schemeB() const { return Scheme(1); }
  SchemeInfo schemeC() const { return Scheme(2); }
  SchemeInfo schemeD() const { return Scheme(3); }
  SchemeInfo schemeE() const { return Scheme(4); }

  static void SetColor(Engine::UIWidget* inWidget, EScheme inScheme, EType inType);

 private:
  SchemeInfo Scheme(size_t index) const { return index < schemeInfos.size() ? schemeInfos[index] : SchemeInfo{}; }
};
