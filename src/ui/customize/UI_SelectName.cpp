/*
 * Fills a scrolling wheel with localised words and keeps track of which one is selected.
 * `BuildList` turns text def ids into word objects under the grid, and each word keeps a pointer
 * back to its wheel. Centring a word, by the snapper or directly through `CentreOn`, reaches
 * `OnButtonCentered`, which switches the highlight; the newly highlighted word then calls
 * `SetSelectedName` on the wheel, and the wheel tells the naming window that owns it. When the
 * gender of the selection changes on wheel 2, the owner is asked to relabel another wheel, which
 * arrives there as `UpdateLabelsWithGender`.
 */
#include "ui/customize/UI_SelectName.h"

#include <memory>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/LocalizationDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "ui/customize/UI_Window_CreateAName.h"
#include "ui/framework/GameUIManager.h"
// The pet naming window owns wheels of its own and is called back like the avatar one.
#include "ui/pets/UI_Window_PetShop_CreateName.h"
#include "ui/framework/WidgetTweens.h"
#include "data/names/AvatarNameUtils.h"

namespace {

using Engine::Ref;

}  // namespace

// --- one word ---

Engine::MemberTable UI_SelectNameLabel::MakeMemberTable() {
  using T = UI_SelectNameLabel;
  return Engine::MemberTableBuilder<T>("UI_SelectNameLabel").Field("_label", &T::_label).Build();
}
KVRT_BUNDLE_COMPONENT(UI_SelectNameLabel);

// A copy is an unset word of the same template.
UI_SelectNameLabel::UI_SelectNameLabel(const UI_SelectNameLabel& other) : ManagedBehaviour(other), _label(other._label) {}
UI_SelectNameLabel::~UI_SelectNameLabel() = default;

// Takes what the word needs out of `def`, both gender forms included, so a later relabel needs no
// new lookup. The word starts in its male form and in the default colour. `wheel` is kept as a
// plain pointer that the word does not own.
void UI_SelectNameLabel::Setup(const LocalizationDef& def, UI_SelectName* wheel, Action action,
                               Engine::Color defaultColor, Engine::Color selectedColor, Engine::Vector3 selectedSize) {
  // A label set in the template wins; otherwise the one on the same object is used. A word without
  // a label still works as an entry, since its text is held in `_text` and in the object's name.
  if (!_label) _label = gameObject()->GetComponent<Engine::UILabel>();
  localizedNameDefID = def.defID;
  _mainWindow = wheel;
  _onCustomAction = std::move(action);
  _defaultColor = defaultColor;
  _selectedColor = selectedColor;
  _selectedSize = selectedSize;
  IsFemale = def.IsFemale();
  _maleText = def.GetAsMaleOrFemale(false);
  _femaleText = def.GetAsMaleOrFemale(true);
  UpdateLabel(false);
  if (_label) _label->color = _defaultColor;
}

void UI_SelectNameLabel::UpdateLabel(bool female) {
  _text = female ? _femaleText : _maleText;
  // The object's name follows the shown form because `SelectNameByString` compares against that
  // name, not against the label.
  gameObject()->SetName(_text);
  if (_label) _label->text = _text;
}

// Switching on also selects the word, so calling this with true has effects beyond the look: the
// wheel, its owner and the custom action are all told. Switching off changes only colour, gradient
// and size.
void UI_SelectNameLabel::ToggleSelected(bool on) {
  if (_label) {
    _label->color = on ? _selectedColor : _defaultColor;
    _label->applyGradient = !on;
  }
  transform()->SetLocalScale(on ? _selectedSize : Engine::Vector3::one());
  if (on) Select();
}

// The wheel records the word first, so the custom action, which runs last, already finds it as the
// wheel's selection.
void UI_SelectNameLabel::Select() {
  if (_mainWindow) _mainWindow->SetSelectedName(this);
  WidgetTweens::ScaleFromTo(transform(), {0.8f, 0.8f, 1}, {1.2f, 1.2f, 1}, 0.5f, GameUIManager::squiggle);
  if (_onCustomAction) _onCustomAction(this);
}

// --- the wheel ---

Engine::MemberTable UI_SelectName::MakeMemberTable() {
  using T = UI_SelectName;
  // Only template fields are listed. The spawned words, the selection and `wrapScript` are
  // run-time state, which the copy constructor leaves out as well.
  return Engine::MemberTableBuilder<T>("UI_SelectName")
      .Field("BarrelIndex", &T::BarrelIndex)
      .Field("createNameWindow", &T::createNameWindow)
      .Field("petShopNameWindow", &T::petShopNameWindow)
      .Field("labelName", &T::labelName)
      .Field("SelectionBG", &T::SelectionBG)
      .Field("defaultColor", &T::defaultColor)
      .Field("selectedColor", &T::selectedColor)
      .Field("selectedSize", &T::selectedSize)
      .Field("grid", &T::grid)
      .Field("scrollView", &T::scrollView)
      .Field("centerOnChild", &T::centerOnChild)
      .Field("groupLoading", &T::groupLoading)
      .Field("buildOnStart", &T::buildOnStart)
      .Field("wrap", &T::wrap)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_SelectName);

// A copy is an empty wheel of the same template.
UI_SelectName::UI_SelectName(const UI_SelectName& other)
    : ManagedBehaviour(other),
      BarrelIndex(other.BarrelIndex),
      createNameWindow(other.createNameWindow),
      petShopNameWindow(other.petShopNameWindow),
      labelName(other.labelName),
      SelectionBG(other.SelectionBG),
      defaultColor(other.defaultColor),
      selectedColor(other.selectedColor),
      selectedSize(other.selectedSize),
      grid(other.grid),
      scrollView(other.scrollView),
      centerOnChild(other.centerOnChild),
      groupLoading(other.groupLoading),
      buildOnStart(other.buildOnStart),
      wrap(other.wrap) {}
UI_SelectName::~UI_SelectName() = default;

// The words are built before the snapper is bound. `snapperBound_` keeps a second start from
// adding the callback twice, which would report each centring two times; the callback holds a
// `Ref` and does nothing once that is unset.
void UI_SelectName::MStart() {
  if (buildOnStart) BuildList();
  if (centerOnChild && !snapperBound_) {
    snapperBound_ = true;
    centerOnChild->onCenter.Add([self = Ref<UI_SelectName>(this)](Engine::GameObject* centred) {
      if (self) self->OnButtonCentered(centred);
    });
  }
}

void UI_SelectName::BuildList(const std::optional<std::vector<std::string>>& customList,
                              UI_SelectNameLabel::Action customAction) {
  // No list and an empty list differ: without one the ids come from `AvatarNameUtils` for this
  // barrel, while an empty custom list adds no words and does not fall back.
  std::optional<std::vector<std::string>> ids = customList;
  // The second argument tells whether a pet naming window owns the wheel, which picks the pet
  // lists over the avatar ones.
  if (!ids) ids = AvatarNameUtils::GetNameDefListForBarrel(BarrelIndex, static_cast<bool>(petShopNameWindow));
  Engine::Transform* parent = grid ? grid->transform() : transform();
  for (const std::string& id : ids.value_or(std::vector<std::string>{})) {
    const auto def = LocalizationChartData::GetDefWithDefID(id, false);
    if (!def) continue;
    UI_SelectNameLabel* word = nullptr;
    if (labelName) {
      Engine::GameObject* copy = Engine::GameObject::Instantiate(*labelName->gameObject(), parent, false);
      word = copy ? copy->GetComponent<UI_SelectNameLabel>() : nullptr;
    }
    // Without a usable template a bare object is made. It carries no label of its own, so `Setup`
    // finds none and the word has only its text and name.
    if (!word) {
      Engine::GameObject* made = Engine::GameObject::Create("Word");
      made->transform()->SetParent(parent, false);
      word = made->AddComponent<UI_SelectNameLabel>();
    }
    Engine::Transform* t = word->transform();
    // Position, rotation and scale are reset so that no offset from the template remains; the grid
    // places the word afterwards in `Reposition`.
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalRotation(Engine::Quaternion::identity());
    t->SetLocalScale(Engine::Vector3::one());
    // The action is copied into each word here and moved away only after the loop, so that every
    // word receives it.
    word->Setup(*def, this, customAction, defaultColor, selectedColor, selectedSize);
    word->gameObject()->SetLayer(parent->gameObject()->layer());
    word->gameObject()->SetActive(true);
    _spawnedStrings.emplace_back(word);
  }
  if (wrap && grid) {
    // A later build reuses the wrap script instead of adding a second one to the same grid.
    if (!wrapScript) wrapScript = grid->gameObject()->AddComponent<Engine::UIWrapContent>();
    const bool vertical = scrollView && scrollView->movement == Engine::UIScrollView::Movement::Vertical;
    // The step between words must match the grid cell along the scroll direction: with cells 200
    // wide and 50 high, a vertical wheel uses 50 and any other uses 200. Without a scroll view the
    // width is taken.
    wrapScript->itemSize = vertical ? grid->cellHeight : grid->cellWidth;
    wrapScript->SortBasedOnScrollMovement();
  }
  // The order matters: the grid lays out the new words, the scroll view then returns to its start,
  // and only then are the words wrapped around that position.
  if (grid) grid->Reposition();
  if (scrollView) scrollView->ResetPosition();
  if (wrapScript) wrapScript->WrapContent();
  _onCustomActionSelect = std::move(customAction);
  _ready = true;
}

// With a snapper the selection follows from its `onCenter` callback; without one the same handler
// is called directly, so both ways end in `OnButtonCentered`.
void UI_SelectName::CentreOn(UI_SelectNameLabel* word) {
  if (!word) return;
  if (centerOnChild) centerOnChild->CenterOn(word->transform());
  else OnButtonCentered(word->gameObject());
}

void UI_SelectName::OnButtonCentered(Engine::GameObject* centred) {
  auto* word = centred ? centred->GetComponent<UI_SelectNameLabel>() : nullptr;
  // Centring the same word again is ignored, so its tween, its action and the owner's update do
  // not run again. Objects that carry no word are ignored too.
  if (!word || word == _prevCentered.get()) return;
  if (_prevCentered) _prevCentered->ToggleSelected(false);
  // Stored before the word is switched on, because that call runs the owner and the custom action,
  // which may look at or centre the wheel again.
  _prevCentered = word;
  word->ToggleSelected(true);
}

// An empty wheel is first built from its default list; if that gives no words either, nothing is
// selected.
void UI_SelectName::SelectRandomName() {
  if (_spawnedStrings.empty()) BuildList();
  if (_spawnedStrings.empty()) return;
  // The upper end is excluded: the last word is never drawn.
  const int last = static_cast<int>(_spawnedStrings.size()) - 1;
  // With five words `last` is 4 and the draw gives 0 to 3. With one word `last` is 0, so the draw
  // is skipped and index 0 is used.
  const int index = last > 0 ? Engine::Random::Range(0, last) : 0;
  CentreOn(_spawnedStrings[static_cast<size_t>(index)].get());
}

void UI_SelectName::SelectName(const std::string& textDefId) {
  for (const auto& word : _spawnedStrings)
    if (word && word->localizedNameDefID == textDefId) CentreOn(word.get());
}

// Looks for each word's shown text inside the whole name, so a joined name can be handed to each
// wheel in turn. The match is case-sensitive and also hits inside longer words. The search does
// not stop at the first hit: each match is centred and reported to the owner in list order.
void UI_SelectName::SelectNameByString(const std::string& wholeName) {
  for (const auto& word : _spawnedStrings) {
    if (!word || word->gameObject()->name().empty() || wholeName.find(word->gameObject()->name()) == std::string::npos)
      continue;
    CentreOn(word.get());
    if (createNameWindow) createNameWindow->OnFoundName();
    if (petShopNameWindow) petShopNameWindow->OnFoundName();
  }
}

// Selects the word without centring it: the scroll position, `_prevCentered` and the highlight
// stay as they are. `SelectName` is the variant that moves the wheel.
void UI_SelectName::SetSelectedByDefID(const std::string& textDefId) {
  for (const auto& word : _spawnedStrings)
    if (word && word->localizedNameDefID == textDefId) return SetSelectedName(word.get());
}

void UI_SelectName::SetSelectedName(UI_SelectNameLabel* word) {
  // The selection is stored before the owner is told, since `UpdateName` is passed no word and the
  // owner has to ask the wheel for it. A null word clears the selection and its text.
  _selected = word;
  _selectedName = word ? word->Text() : std::string();
  if (SelectionBG)
    WidgetTweens::ScaleFromTo(SelectionBG.get(), {0.6f, 0.4f, 0.6f}, {0.6f, 1.0f, 0.6f}, 0.5f, GameUIManager::squiggle);
  if (createNameWindow) createNameWindow->UpdateName();
  if (petShopNameWindow) petShopNameWindow->UpdateName();
  if (BarrelIndex != 2 || !word) return;
  // `_lastWasFemale` starts empty, so the first selection relabels whatever its gender. Choosing
  // male, male, female in a row relabels on the first and third choice only.
  if (!_lastWasFemale || *_lastWasFemale != word->IsFemale) {
    if (createNameWindow) createNameWindow->UpdateThirdBarrelLabelsWithGender(word->IsFemale);
    if (petShopNameWindow) petShopNameWindow->UpdateSecondBarrelLabelsWithGender(word->IsFemale);
  }
  _lastWasFemale = word->IsFemale;
}

// Gives each word the requested form. The owner is told only if the selected word's text really
// changed, so a word with equal male and female forms causes no update.
void UI_SelectName::UpdateLabelsWithGender(bool female) {
  for (const auto& word : _spawnedStrings)
    if (word) word->UpdateLabel(female);
  // The selected word may have changed its form: the joined name follows at once.
  if (!_selected || _selected->Text() == _selectedName) return;
  _selectedName = _selected->Text();
  if (createNameWindow) createNameWindow->UpdateName();
  if (petShopNameWindow) petShopNameWindow->UpdateName();
}

void UI_SelectName::Loading(bool on) {
  if (groupLoading) groupLoading->SetActive(on);
}

UI_SelectNameLabel* UI_SelectName::selected() const { return _selected.get(); }

std::string UI_SelectName::localizedID() const { return _selected ? _selected->localizedNameDefID : kNothingSelected; }
