// A decorative block colours the first mesh renderer under it when it starts, on the renderer's
// own copy of the material.
#include "minigames/studios/Block_Environment.h"

#include <gtest/gtest.h>

#include "StudiosFixture.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace {

class BlockEnvironmentTest : public studiostest::StudiosTest {};

TEST_F(BlockEnvironmentTest, TheFirstChildRendererTakesTheColourOnStart) {
  // Both children start on this one black material, so a write that went to the shared material
  // instead of the renderer's copy would show up in shared->color() and on the second child.
  auto* shared = Engine::Asset::Make<Engine::Material>(nullptr);
  shared->SetColor(Engine::Color{0, 0, 0, 1});
  Engine::GameObject* block = Engine::GameObject::Create("block");
  Engine::GameObject* first = Engine::GameObject::Create("first");
  Engine::GameObject* second = Engine::GameObject::Create("second");
  first->transform()->SetParent(block->transform());
  second->transform()->SetParent(block->transform());
  auto* firstRenderer = first->AddComponent<Engine::MeshRenderer>();
  auto* secondRenderer = second->AddComponent<Engine::MeshRenderer>();
  firstRenderer->SetSharedMaterial(shared);
  secondRenderer->SetSharedMaterial(shared);
  auto* decoration = block->AddComponent<Block_Environment>();
  // The colour is set after AddComponent but before a frame has run. The start step happens inside
  // Frames(1), so it already sees this value. The three channels differ, so a swapped channel
  // would fail too.
  decoration->color = Engine::Color{0.25f, 0.5f, 0.75f, 1};
  t_->Frames(1);

  const Engine::Color got = firstRenderer->material()->color();
  EXPECT_FLOAT_EQ(got.r, 0.25f);
  EXPECT_FLOAT_EQ(got.g, 0.5f);
  EXPECT_FLOAT_EQ(got.b, 0.75f);
  EXPECT_FLOAT_EQ(shared->color().r, 0.0f) << "the shared material is left alone";
  EXPECT_FLOAT_EQ(secondRenderer->material()->color().r, 0.0f) << "only the first renderer";

  // A block with no children and no renderer has to get through its start as well; the check is
  // simply that the frame completes.
  Engine::GameObject::Create("bare")->AddComponent<Block_Environment>();
  t_->Frames(1);  // no renderer: nothing to colour
}

}  // namespace
