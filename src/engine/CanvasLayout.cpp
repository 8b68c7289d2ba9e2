#include "engine/CanvasLayout.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

float Axis2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Children by index into the current lookups, so a callback that changes the structure leaves
// the walk on a valid list.
template <class Fn>
void ForEachChildRect(const RectTransform& parent, Fn fn) {
  for (size_t i = 0; i < parent.lookups().children.size(); ++i) fn(*parent.lookups().children[i]);
}

// The children taking part, as the object's last Compute found them.
template <class Fn>
void ForEachLayoutChild(const RectTransform& parent, Fn fn) {
  for (size_t i = 0; i < parent.lookups().layoutChildren.size(); ++i) fn(*parent.lookups().layoutChildren[i]);
}

int CountLayoutChildren(const RectTransform& parent) { return static_cast<int>(parent.lookups().layoutChildren.size()); }

// The inputs the last ComputeLeaves left on the rows taking part, in their order, for the
// group's records: a contiguous read instead of one per child. They hold until another
// rectangle's leaves are computed, the structure changes or a child of `owner` is computed alone.
struct LeafInput {
  float min, preferred, flexible;
};
struct KeptLeafInputs {
  const RectTransform* owner = nullptr;
  int axis = 0;
  std::uint64_t structure = 0;
  std::vector<LeafInput> inputs;
  const void* records = nullptr;  // the group whose records were last taken from them
  bool recordsExpand = false;     // with or without the forced expansion
};
KeptLeafInputs gKeptLeafInputs;

void DropKeptLeafInputs() {
  gKeptLeafInputs.owner = nullptr;
  gKeptLeafInputs.records = nullptr;
}

void FindLayoutChildren(RectTransform& parent) {
  RectLookups& l = parent.lookups();
  if (gKeptLeafInputs.owner == &parent) DropKeptLeafInputs();
  l.layoutChildren.clear();
  for (RectTransform* child : l.children)
    if (LayoutUtility::TakesPart(child)) l.layoutChildren.push_back(child);
}

bool Enabled(const LayoutPart& part) { return !part.behaviour || part.behaviour->enabled(); }

// The first enabled component the part member `field` points to.
template <class T>
T* EnabledPart(const RectTransform& rect, T* LayoutPart::*field) {
  for (const LayoutPart& part : rect.lookups().parts)
    if (part.*field && Enabled(part)) return part.*field;
  return nullptr;
}

// The inputs of one rectangle from its parts: per value the highest priority with an opinion
// (not negative) wins, the largest value among equals.
struct InputPick {
  float value[3] = {-1, -1, -1};
  int best[3] = {INT_MIN, INT_MIN, INT_MIN};
  void Add(const float (&in)[3], int p) {
    for (int k = 0; k < 3; ++k) {
      if (in[k] < 0) continue;
      if (p > best[k]) {
        best[k] = p;
        value[k] = in[k];
      } else if (p == best[k] && in[k] > value[k]) {
        value[k] = in[k];
      }
    }
  }
  void Store(RectTransform& rect, int axis) const {
    const float min = value[0] < 0 ? 0 : value[0];
    rect.layoutMin[axis] = min;
    rect.layoutPreferred[axis] = value[1] < min ? min : value[1];
    rect.layoutFlexible[axis] = value[2] < 0 ? 0 : value[2];
  }
};

// ---- flat tables of leaf children
//
// A rectangle with many children, none of which has child rectangles or a layout part but one
// layout element (the rows of a long list), keeps them in a table with their elements, valid
// while the structure holds (components and children are part of it). The passes read each
// row's activity, enabled flag and fields through the table instead of its lookups; nothing in
// them calls out, and they compute and write what the general walk does, in the same order.
constexpr size_t kLeafTableMin = 8;  // fewer children take the general walk
constexpr size_t kLeafTables = 16;

struct LeafRow {
  RectTransform* rect = nullptr;
  const GameObject* object = nullptr;
  const LayoutElement* element = nullptr;  // its one layout part, or null
};

struct LeafTable {
  const RectTransform* owner = nullptr;
  std::uint64_t structure = 0;  // the structure version it was taken at
  bool leaves = false;          // false: a child is no leaf, the general walk serves
  std::vector<LeafRow> rows;    // the child rectangles in sibling order
};

std::vector<LeafTable> gLeafTables;
size_t gNextLeafTable = 0;

bool TakeLeafRow(RectTransform& child, LeafRow& row) {
  const RectLookups& l = child.lookups();
  if (!l.children.empty() || l.setsSizes || l.parts.size() > 1) return false;
  row.rect = &child;
  row.object = child.gameObject();
  if (l.parts.empty()) return row.object != nullptr;
  const LayoutPart& part = l.parts[0];
  row.element = part.element;
  return row.object && part.element && part.input == part.element && part.behaviour == part.element;
}

// The table of `rect`'s children when all of them are leaves; null otherwise.
const LeafTable* LeafTableOf(const RectTransform& rect) {
  const RectLookups& l = rect.lookups();
  if (l.children.size() < kLeafTableMin) return nullptr;
  const std::uint64_t structure = GameObject::structureVersion();
  LeafTable* table = nullptr;
  for (LeafTable& t : gLeafTables) {
    if (t.owner == &rect && t.structure == structure) return t.leaves ? &t : nullptr;
    if (!table && t.structure != structure) table = &t;
  }
  gLeafTables.reserve(kLeafTables);  // the tables never move
  if (!table && gLeafTables.size() < kLeafTables) table = &gLeafTables.emplace_back();
  if (!table) table = &gLeafTables[gNextLeafTable++ % kLeafTables];
  table->owner = &rect;
  table->structure = structure;
  table->rows.clear();
  table->leaves = true;
  for (size_t i = 0; i < l.children.size() && table->leaves; ++i)
    table->leaves = TakeLeafRow(*l.children[i], table->rows.emplace_back());
  if (!table->leaves) table->rows.clear();
  return table->leaves ? table : nullptr;
}

bool LeafTakesPart(const LeafRow& row) {
  return row.object->activeSelf() && !(row.element && row.element->enabled() && row.element->ignoreLayout);
}

// ComputeSubtree over a table's rows: FindLayoutChildren, then each one's Compute.
void ComputeLeaves(RectTransform& rect, const LeafTable& table, int axis) {
  RectLookups& l = rect.lookups();
  l.layoutChildren.clear();
  KeptLeafInputs& kept = gKeptLeafInputs;
  kept.owner = &rect;
  kept.axis = axis;
  kept.structure = GameObject::structureVersion();
  kept.inputs.clear();
  kept.records = nullptr;
  for (const LeafRow& row : table.rows) {
    if (!LeafTakesPart(row)) continue;
    l.layoutChildren.push_back(row.rect);
    InputPick pick;
    if (row.element && row.element->enabled()) {
      float in[3];
      row.element->LayoutInput(axis, in[0], in[1], in[2]);
      pick.Add(in, row.element->priority);
    }
    RectTransform& r = *row.rect;
    pick.Store(r, axis);
    kept.inputs.push_back({r.layoutMin[axis], r.layoutPreferred[axis], r.layoutFlexible[axis]});
  }
}

// The inputs of `rect`'s children taking part on `axis`, as their rectangles hold them; null
// where they were not kept.
const std::vector<LeafInput>* KeptInputsOf(const RectTransform& rect, int axis) {
  const KeptLeafInputs& kept = gKeptLeafInputs;
  if (kept.owner != &rect || kept.axis != axis || kept.structure != GameObject::structureVersion()) return nullptr;
  return kept.inputs.size() == rect.lookups().layoutChildren.size() ? &kept.inputs : nullptr;
}

void ComputeSubtree(RectTransform& rect, int axis) {
  if (const LeafTable* table = LeafTableOf(rect)) {
    ComputeLeaves(rect, *table, axis);
    LayoutUtility::Compute(rect, axis);
    return;
  }
  FindLayoutChildren(rect);
  ForEachLayoutChild(rect, [&](RectTransform& child) { ComputeSubtree(child, axis); });
  LayoutUtility::Compute(rect, axis);
}

// The enabled layout controllers of `rect`, by index: a controller may change the components.
void RunControllers(RectTransform& rect, int axis) {
  for (size_t i = 0; i < rect.lookups().parts.size(); ++i) {
    const LayoutPart part = rect.lookups().parts[i];
    if (!part.controller || !Enabled(part)) continue;
    if (axis == 0)
      part.controller->SetLayoutHorizontal();
    else
      part.controller->SetLayoutVertical();
  }
}

int gRebuildDepth = 0;
std::vector<Ref<RectTransform>> gMarked;
std::vector<Ref<RectTransform>> gRebuilding;  // the batch being rebuilt (kept: no allocation per frame)

struct RebuildScope {
  RebuildScope() { ++gRebuildDepth; }
  ~RebuildScope() { --gRebuildDepth; }
  RebuildScope(const RebuildScope&) = delete;
  RebuildScope& operator=(const RebuildScope&) = delete;
};

void SetSubtree(RectTransform& rect, int axis) {
  if (!rect.lookups().setsSizes && rect.lookups().layoutChildren.empty()) return;
  // Leaves have nothing to set (after a structure change the walk below finds no children).
  const bool leaves = LeafTableOf(rect) != nullptr;
  if (ContentSizeFitter* fitter = EnabledPart(rect, &LayoutPart::fitter)) fitter->Fit(axis);
  if (LayoutGroup* group = EnabledPart(rect, &LayoutPart::group)) group->SetChildren(axis);
  RunControllers(rect, axis);
  if (leaves) return;
  ForEachLayoutChild(rect, [&](RectTransform& child) { SetSubtree(child, axis); });
}

// Writes the positions again from the parent's final rectangle (`inParent`, this rectangle's
// parent; a root has none).
void RefreshSubtree(RectTransform& rect, const Rect* inParent) {
  const Rect own = inParent ? rect.RefreshIn(*inParent) : rect.rect();
  if (const LeafTable* table = LeafTableOf(rect)) {  // leaves have no child rectangles
    for (const LeafRow& row : table->rows) row.rect->RefreshIn(own);
    return;
  }
  ForEachChildRect(rect, [&](RectTransform& child) { RefreshSubtree(child, &own); });
}

// ---- memo of the last rebuild
//
// A rebuild is a function of the rectangles' inputs: the structure (components, children), the
// children taking part, the fields of the known layout components, the texts, the placements of
// the rectangles and the size of the root's parent. After a rebuild its inputs are written to a
// tape; the next forced rebuild of the same root under the same structure compares them word by
// word and, when all hold, only writes the positions again (someone may have moved a transform).
// A subtree with a layout controller, a fitter subclass or an input of another kind (their
// results may move with state not on the tape) is rebuilt in full every time.

// The words of a rectangle: its placement version, then each layout part's enabled flag and
// fields. Writers take the next free word and answer the one after what they wrote.
constexpr size_t kRectWords = 64;  // a rectangle with more layout parts than fit has no memo
constexpr size_t kPartWords = 16;  // the most a part writes
std::uint32_t Word(std::uint32_t w) { return w; }
std::uint32_t Word(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint32_t Word(bool b) { return b ? 1 : 0; }
std::uint32_t Word(std::int32_t i) { return static_cast<std::uint32_t>(i); }

// Writes the words (recording) or compares them with the recorded ones.
class LayoutTape {
 public:
  // Recording into `words`.
  explicit LayoutTape(std::vector<std::uint32_t>& words) : words_(&words) { words.clear(); }
  // Comparing with `words`.
  explicit LayoutTape(const std::vector<std::uint32_t>& words) : next_(words.data()), end_(words.data() + words.size()) {}
  // False once a word differs from the recorded one (or, recording, once a part is unknown).
  bool ok() const { return differs_ == 0; }
  bool finished() const { return differs_ == 0 && next_ == end_; }
  void Put(const std::uint32_t* words, size_t n) {
    if (words_) {
      words_->insert(words_->end(), words, words + n);
    } else if (static_cast<size_t>(end_ - next_) < n) {
      differs_ = 1;
    } else {
      std::uint32_t differs = 0;  // no branch per word: all words of a rectangle are compared
      for (size_t i = 0; i < n; ++i) differs |= next_[i] ^ words[i];
      next_ += n;
      differs_ |= differs;
    }
  }
  // A part of a kind whose inputs are not all on the tape: the root gets no memo.
  void Unknown() { differs_ = 1; }

 private:
  std::vector<std::uint32_t>* words_ = nullptr;
  const std::uint32_t* next_ = nullptr;
  const std::uint32_t* end_ = nullptr;
  std::uint32_t differs_ = 0;
};

// Null for a group of another kind.
std::uint32_t* AddGroup(std::uint32_t* at, const LayoutGroup& group) {
  for (const float f : {group.padding.left, group.padding.right, group.padding.top, group.padding.bottom}) *at++ = Word(f);
  *at++ = Word(static_cast<std::int32_t>(group.childAlignment));
  const std::type_info& type = typeid(group);
  if (type == typeid(VerticalLayoutGroup) || type == typeid(HorizontalLayoutGroup)) {
    const auto& hv = static_cast<const HorizontalOrVerticalLayoutGroup&>(group);
    *at++ = Word(hv.spacing);
    for (const bool b : {hv.childControlWidth, hv.childControlHeight, hv.childForceExpandWidth, hv.childForceExpandHeight})
      *at++ = Word(b);
    return at;
  }
  if (type == typeid(GridLayoutGroup)) {
    const auto& grid = static_cast<const GridLayoutGroup&>(group);
    *at++ = Word(static_cast<std::int32_t>(grid.startCorner));
    *at++ = Word(static_cast<std::int32_t>(grid.startAxis));
    for (const float f : {grid.cellSize.x, grid.cellSize.y, grid.spacing.x, grid.spacing.y}) *at++ = Word(f);
    *at++ = Word(static_cast<std::int32_t>(grid.constraint));
    *at++ = Word(grid.constraintCount);
    return at;
  }
  return nullptr;
}

// Null for a part whose inputs are not all words here.
std::uint32_t* AddPart(std::uint32_t* at, const LayoutPart& part) {
  if (part.controller) return nullptr;
  *at++ = Word(Enabled(part));
  if (const LayoutElement* e = part.element) {
    *at++ = Word(e->ignoreLayout);
    for (const float f : {e->minWidth, e->minHeight, e->preferredWidth, e->preferredHeight, e->flexibleWidth, e->flexibleHeight})
      *at++ = Word(f);
    *at++ = Word(e->priority);
    return at;
  }
  if (part.group) return AddGroup(at, *part.group);
  if (part.fitter) {
    if (typeid(*part.fitter) != typeid(ContentSizeFitter)) return nullptr;
    *at++ = Word(static_cast<std::int32_t>(part.fitter->horizontalFit));
    *at++ = Word(static_cast<std::int32_t>(part.fitter->verticalFit));
    return at;
  }
  if (part.input && typeid(*part.input) == typeid(Text)) {
    const auto* text = static_cast<const Text*>(part.input);
    *at++ = Word(text->textVersion());
    *at++ = Word(text->fontSize);
    *at++ = Word(text->lineSpacing);
    *at++ = Word(text->wrap);
    return at;
  }
  return nullptr;
}

void PutRect(LayoutTape& tape, const RectTransform& rect) {
  std::uint32_t words[kRectWords];
  std::uint32_t* at = words;
  *at++ = Word(rect.placementVersion());
  for (const LayoutPart& part : rect.lookups().parts) {
    at = static_cast<size_t>(at - words) + kPartWords <= kRectWords ? AddPart(at, part) : nullptr;
    if (!at) return tape.Unknown();
  }
  tape.Put(words, static_cast<size_t>(at - words));
}

void PutRectWords(LayoutTape& tape, const Rect& r) {
  const std::uint32_t words[] = {Word(r.x), Word(r.y), Word(r.width), Word(r.height)};
  tape.Put(words, 4);
}

// A rectangle the rebuild visited, in visiting order: the root first, then each child after its
// parent. An inactive child only has its subtree's positions written.
struct MemoRect {
  RectTransform* rect = nullptr;
  std::int32_t parent = -1;  // index of the parent's entry; -1 for the root
  bool active = true;
};

struct LayoutMemo {
  // Recorded: the tape holds the last rebuild's inputs. Unknown: the subtree has a part whose
  // inputs are not words (not recorded again while the structure holds). Resting: the inputs
  // changed on consecutive rebuilds; neither compared nor recorded for `rest` rebuilds (a rest
  // twice as long each time the inputs changed again after one, up to kLongestRest).
  enum class State { Recorded, Unknown, Resting };
  const RectTransform* root = nullptr;
  std::uint64_t structure = 0;  // the structure version the tape was taken under; 0 none
  State state = State::Recorded;
  int misses = 0;  // compares in a row that found a change
  int rest = 0;
  int restLength = 0;  // of the next rest
  std::vector<MemoRect> rects;
  std::vector<std::uint32_t> words;  // per active rectangle: placement version, then its parts
  std::vector<Rect> placed;          // scratch: each entry's rectangle while positions are written
};

// Records `rect` and its children (an active child that ignores layout is on the tape too: more
// words, never a stale result).
void RecordSubtree(LayoutMemo& memo, LayoutTape& tape, RectTransform& rect, std::int32_t parent) {
  const auto self = static_cast<std::int32_t>(memo.rects.size());
  memo.rects.push_back({&rect, parent, true});
  PutRect(tape, rect);
  const RectLookups& l = rect.lookups();
  for (size_t i = 0; i < l.children.size() && tape.ok(); ++i) {
    RectTransform& child = *l.children[i];
    if (child.gameObject()->activeSelf())
      RecordSubtree(memo, tape, child, self);
    else
      memo.rects.push_back({&child, self, false});
  }
}

// The size of the root's parent, or none.
Rect RootParentRect(const RectTransform& root) {
  const RectTransform* parent = root.parentRect();
  return parent ? parent->rect() : Rect{-1, -1, -1, -1};
}

constexpr size_t kMemoSlots = 16;
std::vector<LayoutMemo> gMemos;
size_t gNextMemo = 0;

LayoutMemo* FindMemo(const RectTransform* root) {
  for (LayoutMemo& m : gMemos)
    if (m.root == root && m.structure == GameObject::structureVersion()) return &m;
  return nullptr;
}

// True when the last rebuild's inputs all hold; the positions are then written again, as the
// rebuild's last pass would (a walk stopped by a change leaves them to the full rebuild).
bool RefreshUnchanged(LayoutMemo* memo, RectTransform& root) {
  if (!memo || memo->state != LayoutMemo::State::Recorded) return false;
  LayoutTape tape(std::as_const(memo->words));
  const Rect inParent = RootParentRect(root);
  PutRectWords(tape, inParent);
  const bool hasParent = root.parentRect() != nullptr;
  memo->placed.resize(memo->rects.size());
  for (size_t i = 0; i < memo->rects.size(); ++i) {
    const MemoRect& e = memo->rects[i];
    RectTransform& r = *e.rect;
    if (e.parent < 0) {
      PutRect(tape, r);
      memo->placed[i] = hasParent ? r.RefreshIn(inParent) : r.rect();
      continue;
    }
    const Rect& parentRect = memo->placed[static_cast<size_t>(e.parent)];
    if (r.gameObject()->activeSelf() != e.active) return false;
    if (!e.active) {
      RefreshSubtree(r, &parentRect);
      continue;
    }
    PutRect(tape, r);
    if (!tape.ok()) return false;
    memo->placed[i] = r.RefreshIn(parentRect);
  }
  return tape.finished();
}

// After a full rebuild of `root`: records its inputs, unless its memo says not to yet.
void Remember(RectTransform& root) {
  constexpr int kMissesBeforeRest = 2, kRestRebuilds = 8, kLongestRest = 64;
  LayoutMemo* memo = FindMemo(&root);
  if (memo) {
    switch (memo->state) {
      case LayoutMemo::State::Unknown:
        return;
      case LayoutMemo::State::Resting:
        if (--memo->rest > 0) return;
        break;
      case LayoutMemo::State::Recorded:  // the compare found a change
        if (++memo->misses >= kMissesBeforeRest) {
          memo->state = LayoutMemo::State::Resting;
          memo->rest = std::max(memo->restLength, kRestRebuilds);
          memo->restLength = std::min(memo->rest * 2, kLongestRest);
          memo->misses = kMissesBeforeRest - 1;  // one more change after the rest rests again
          return;
        }
        break;
    }
  } else {
    for (LayoutMemo& m : gMemos)
      if (m.root == &root || m.structure != GameObject::structureVersion()) memo = &m;
    gMemos.reserve(kMemoSlots);  // the slots never move
    if (!memo && gMemos.size() < kMemoSlots) memo = &gMemos.emplace_back();
    if (!memo) memo = &gMemos[gNextMemo++ % kMemoSlots];
    memo->root = &root;
    memo->structure = GameObject::structureVersion();
    memo->misses = 0;
    memo->restLength = kRestRebuilds;
  }
  memo->rects.clear();
  LayoutTape tape(memo->words);
  PutRectWords(tape, RootParentRect(root));
  RecordSubtree(*memo, tape, root, -1);
  memo->state = tape.ok() ? LayoutMemo::State::Recorded : LayoutMemo::State::Unknown;
}

}  // namespace

void LayoutElement::LayoutInput(int axis, float& min, float& preferred, float& flexible) const {
  min = axis == 0 ? minWidth : minHeight;
  preferred = axis == 0 ? preferredWidth : preferredHeight;
  flexible = axis == 0 ? flexibleWidth : flexibleHeight;
}

bool LayoutUtility::TakesPart(const RectTransform* child) {
  // Children of a laid-out rectangle: active in the hierarchy exactly when active themselves.
  if (!child || !child->gameObject()->activeSelf()) return false;
  const LayoutElement* e = EnabledPart(*child, &LayoutPart::element);
  return !(e && e->ignoreLayout);
}

void LayoutUtility::Compute(RectTransform& rect, int axis) {
  InputPick pick;
  for (const LayoutPart& part : rect.lookups().parts) {
    if (!part.input || !Enabled(part)) continue;
    float in[3];
    if (const LayoutElement* e = part.element) {  // the common input: a final class, no virtual call
      e->LayoutInput(axis, in[0], in[1], in[2]);
      pick.Add(in, e->priority);
    } else {
      part.input->LayoutInput(axis, in[0], in[1], in[2]);
      pick.Add(in, part.input->layoutPriority());
    }
  }
  if (gKeptLeafInputs.owner && rect.lookups().parent == gKeptLeafInputs.owner) DropKeptLeafInputs();
  pick.Store(rect, axis);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  ComputeSubtree(const_cast<RectTransform&>(rect), axis);
  return rect.layoutMin[axis];
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  ComputeSubtree(const_cast<RectTransform&>(rect), axis);
  return rect.layoutPreferred[axis];
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  ComputeSubtree(const_cast<RectTransform&>(rect), axis);
  return rect.layoutFlexible[axis];
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  const RebuildScope scope;
  if (LayoutMemo* memo = FindMemo(root); RefreshUnchanged(memo, *root)) {
    memo->misses = 0;
    memo->restLength = 0;  // the next rests start short again
    return;
  }
  for (int axis = 0; axis < 2; ++axis) {
    ComputeSubtree(*root, axis);
    SetSubtree(*root, axis);
  }
  const RectTransform* parent = root->parentRect();
  const Rect inParent = parent ? parent->rect() : Rect{};
  RefreshSubtree(*root, parent ? &inParent : nullptr);
  Remember(*root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect) return;
  RectTransform* root = rect;
  for (RectTransform* p = root->parentRect(); p && EnabledPart(*p, &LayoutPart::group); p = p->parentRect()) root = p;
  for (const Ref<RectTransform>& m : gMarked)
    if (m.get() == root) return;
  gMarked.emplace_back(root);
}

bool LayoutRebuilder::IsRebuildingLayout() { return gRebuildDepth > 0; }

void LayoutRebuilder::RebuildMarked() {
  if (gMarked.empty()) return;
  gRebuilding.clear();  // left over when a rebuild threw
  gRebuilding.swap(gMarked);
  const RebuildScope scope;
  for (size_t i = 0; i < gRebuilding.size(); ++i)
    if (RectTransform* r = gRebuilding[i].get()) ForceRebuildLayoutImmediate(r);
  gRebuilding.clear();
}

// ---- groups

void LayoutGroup::LayoutInput(int axis, float& min, float& preferred, float& flexible) const {
  Inputs(axis, min, preferred, flexible);
}

float LayoutGroup::Alignment(int axis) const { return Alignment(childAlignment, axis); }

float LayoutGroup::Alignment(TextAnchor anchor, int axis) {
  const int a = static_cast<int>(anchor);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Anchored to the parent's left (x) or top (y) edge, `pos` from it.
  const Vector2 pv = child.pivot();
  if (axis == 0)
    child.SetAxisPlacementOnly(RectTransform::Axis::Horizontal, 0, size, pos + size * pv.x);
  else
    child.SetAxisPlacementOnly(RectTransform::Axis::Vertical, 1, size, -pos - size * (1 - pv.y));
}

void HorizontalOrVerticalLayoutGroup::ChildInputs(const RectTransform& child, int axis, float ownSize, float& min,
                                                  float& preferred, float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = child.layoutMin[axis];
    preferred = child.layoutPreferred[axis];
    flexible = child.layoutFlexible[axis];
  } else {
    min = preferred = ownSize;
    flexible = 0;
  }
  if (expand && flexible < 1) flexible = 1;
}

void LayoutAxisRun::Inputs(const std::vector<LayoutAxisChild>& children, float& min, float& preferred, float& flexible) const {
  const float pad = padStart + padEnd;
  min = preferred = pad;
  flexible = 0;
  for (const LayoutAxisChild& c : children) {
    if (along) {
      min += c.min;
      preferred += c.preferred;
      flexible += c.flexible;
    } else {
      min = Mathf::Max(min, c.min + pad);
      preferred = Mathf::Max(preferred, c.preferred + pad);
      flexible = Mathf::Max(flexible, c.flexible);
    }
  }
  if (along && children.size() > 1) {
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    min += gaps;
    preferred += gaps;
  }
  if (preferred < min) preferred = min;
}

void LayoutAxisRun::Place(std::vector<LayoutAxisChild>& children, float size, float totalMin, float totalPref, float totalFlex) const {
  const float inner = size - padStart - padEnd;
  if (!along) {
    for (LayoutAxisChild& c : children) {
      c.size = control ? Mathf::Max(c.min, c.flexible > 0 ? inner : Mathf::Min(c.preferred, inner)) : c.ownSize;
      c.position = padStart + (inner - c.size) * alignment;
    }
    return;
  }
  float t = 1, perFlex = 0;
  if (size < totalPref) t = totalPref > totalMin ? Mathf::Clamp01((size - totalMin) / (totalPref - totalMin)) : 0;
  else if (totalFlex > 0) perFlex = (size - totalPref) / totalFlex;
  // Without flexible space the whole run is aligned inside the group.
  float surplus = 0;
  if (perFlex == 0 && size > totalPref) surplus = size - totalPref;
  float pos = padStart + surplus * alignment;
  for (size_t i = 0; i < children.size(); ++i) {
    LayoutAxisChild& c = children[i];
    const float s = Mathf::LerpUnclamped(c.min, c.preferred, t) + c.flexible * perFlex;
    if (control) {
      c.position = pos;
      c.size = s;
    } else {
      c.position = pos + (s - c.ownSize) * alignment;
      c.size = c.ownSize;
    }
    pos += s + (i + 1 < children.size() ? spacing : 0);
  }
}

LayoutAxisRun HorizontalOrVerticalLayoutGroup::Run(int axis) const {
  LayoutAxisRun run;
  run.padStart = axis == 0 ? padding.left : padding.top;
  run.padEnd = axis == 0 ? padding.right : padding.bottom;
  run.spacing = spacing;
  run.along = axis == along_;
  run.control = axis == 0 ? childControlWidth : childControlHeight;
  run.alignment = Alignment(axis);
  return run;
}

std::vector<LayoutAxisChild>& HorizontalOrVerticalLayoutGroup::Records(const RectTransform& self, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;  // a controlled size is not read
  if (const std::vector<LeafInput>* kept = control ? KeptInputsOf(self, axis) : nullptr) {
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    KeptLeafInputs& k = gKeptLeafInputs;
    // Records already taken from these inputs by this group keep them (placing writes only the
    // positions and sizes).
    if (k.records == this && k.recordsExpand == expand && records_.size() == kept->size()) return records_;
    records_.resize(kept->size());
    for (size_t i = 0; i < kept->size(); ++i) {
      const LeafInput& in = (*kept)[i];
      records_[i] = {in.min, in.preferred, expand && in.flexible < 1 ? 1 : in.flexible, 0, 0, 0};
    }
    k.records = this;
    k.recordsExpand = expand;
    return records_;
  }
  if (gKeptLeafInputs.records == this) gKeptLeafInputs.records = nullptr;
  records_.clear();
  const Vector2 selfSize = self.rect().size();
  ForEachLayoutChild(self, [&](const RectTransform& child) {
    LayoutAxisChild& c = records_.emplace_back();
    c.ownSize = control ? 0 : Axis2(child.RectIn(selfSize).size(), axis);
    ChildInputs(child, axis, c.ownSize, c.min, c.preferred, c.flexible);
  });
  return records_;
}

void HorizontalOrVerticalLayoutGroup::Inputs(int axis, float& min, float& preferred, float& flexible) const {
  const RectTransform* self = GetComponent<RectTransform>();
  if (!self) {
    min = preferred = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    flexible = 0;
    return;
  }
  Run(axis).Inputs(Records(*self, axis), min, preferred, flexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis) {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<LayoutAxisChild>& records = Records(*self, axis);
  Run(axis).Place(records, Axis2(self->rect().size(), axis), self->layoutMin[axis], self->layoutPreferred[axis],
                  self->layoutFlexible[axis]);
  // Placing calls nothing that could change the structure: the list is taken once.
  const std::vector<RectTransform*>& children = self->lookups().layoutChildren;
  for (size_t i = 0; i < children.size(); ++i) SetChildAlongAxis(*children[i], axis, records[i].position, records[i].size);
}

int GridLayoutGroup::Columns(int childCount) const {
  if (constraint == Constraint::FixedColumnCount) return constraintCount > 0 ? constraintCount : 1;
  if (constraint == Constraint::FixedRowCount) {
    const int rows = constraintCount > 0 ? constraintCount : 1;
    return childCount > 0 ? (childCount + rows - 1) / rows : 1;
  }
  const RectTransform* self = GetComponent<RectTransform>();
  const float width = (self ? self->rect().width : 0) - padding.left - padding.right;
  const int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
  return fit < 1 ? 1 : fit;
}

void GridLayoutGroup::Inputs(int axis, float& min, float& preferred, float& flexible) const {
  const RectTransform* self = GetComponent<RectTransform>();
  const int n = self ? CountLayoutChildren(*self) : 0;
  flexible = 0;
  auto span = [](int count, float cell, float gap) { return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0; };
  if (axis == 0) {
    const float pad = padding.left + padding.right;
    int minCols = 1, prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    if (constraint != Constraint::Flexible) minCols = prefCols = Columns(n);
    min = pad + span(minCols, cellSize.x, spacing.x);
    preferred = pad + span(prefCols, cellSize.x, spacing.x);
    return;
  }
  const int cols = Columns(n);
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  min = preferred = padding.top + padding.bottom + span(rows, cellSize.y, spacing.y);
}

void GridLayoutGroup::CellOf(int index, int columns, int rows, Corner corner, Axis axis, int& column, int& row) {
  if (columns < 1) columns = 1;
  if (rows < 1) rows = 1;
  if (axis == Axis::Horizontal) {
    column = index % columns;
    row = index / columns;
  } else {
    row = index % rows;
    column = index / rows;
  }
  if (corner == Corner::UpperRight || corner == Corner::LowerRight) column = columns - 1 - column;
  if (corner == Corner::LowerLeft || corner == Corner::LowerRight) row = rows - 1 - row;
}

void GridLayoutGroup::SetChildren(int axis) {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  const int n = CountLayoutChildren(*self);
  const int cols = Columns(n);
  const int rows = n > 0 ? (n + cols - 1) / cols : 1;
  int i = 0;
  ForEachLayoutChild(*self, [&](RectTransform& child) {
    int column = 0, row = 0;
    CellOf(i, cols, rows, startCorner, startAxis, column, row);
    const int cell = axis == 0 ? column : row;
    const float pos = (axis == 0 ? padding.left : padding.top) + static_cast<float>(cell) * (Axis2(cellSize, axis) + Axis2(spacing, axis));
    SetChildAlongAxis(child, axis, pos, Axis2(cellSize, axis));
    ++i;
  });
}

// ---- fitter

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = fit(axis);
  RectTransform* r = GetComponent<RectTransform>();
  if (mode == FitMode::Unconstrained || !r) return;
  const float measured = mode == FitMode::MinSize ? r->layoutMin[axis] : r->layoutPreferred[axis];
  r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, FittedSize(axis, measured));
}

}  // namespace Engine
