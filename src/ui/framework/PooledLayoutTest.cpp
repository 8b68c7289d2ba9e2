/*
 * Fills a layout group with sample records taken from this object's children, then asks for a pass
 * after each change, since editing the records alone moves nothing.
 */
#include "ui/framework/PooledLayoutTest.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/framework/PooledLayoutGroup.h"
#include "util/CoreListExtensions.h"

void PooledLayoutTest::Start() {
  PooledLayoutGroup* group = _layoutGroup.get();
  if (!group) return;
  std::vector<PooledLayoutElement> elements;
  for (int i = 0; i < transform()->childCount(); ++i) {
    auto* r = transform()->GetChild(i)->GetComponent<Engine::RectTransform>();
    if (!r) continue;
    PooledLayoutElement e;
    e.minWidth = e.preferredWidth = r->rect().width;
    e.minHeight = e.preferredHeight = r->rect().height;
    // Copied before the rectangle is set, so `e` stays a pure spacer of equal size behind the
    // driving entry.
    PooledLayoutElement driving = e;
    driving.rectTransform = r;
    elements.push_back(driving);
    elements.push_back(e);
  }
  group->m_childrenElements = std::move(elements);
  group->SetDirty();
}

void PooledLayoutTest::Shuffle() {
  PooledLayoutGroup* group = _layoutGroup.get();
  if (!group) return;
  // Vector order is layout order, so shuffling the records is enough to rearrange the list.
  CoreListExtensions::Shuffle(group->m_childrenElements);
  group->SetDirty();
}
