/*
 * Hands a window's tween group request straight on to TweenAnimator.
 */
#include "ui/hud/UIUtils.h"

#include "ui/framework/TweenAnimator.h"

void UIUtils::PlayTweenGroup(Engine::GameObject* root, const std::string& id, bool reversed, bool restart) {
  TweenAnimator::PlayTweensWithID(root, id, reversed, restart);
}
