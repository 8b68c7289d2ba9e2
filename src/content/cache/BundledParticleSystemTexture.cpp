/*
 * Requests one texture from ObjectCacheManager in a coroutine, waits for the answer and logs if
 * the owner has gone or no texture came.
 */
#include "content/cache/BundledParticleSystemTexture.h"

#include <memory>

#include "content/cache/ObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"

Engine::Routine BundledParticleSystemTexture::LoadParticleTexture() {
  return LoadRoutine(Engine::Ref<BundledParticleSystemTexture>(this), bundledTexturePath);
}

Engine::Routine BundledParticleSystemTexture::LoadRoutine(Engine::Ref<BundledParticleSystemTexture> self, std::string path) {
  if (path.empty()) co_return;
  // Retries on each resume until the cache manager exists, and gives up if the script or its scene
  // object goes first.
  while (!ObjectCacheManager::instance()) {
    if (!self || !self->gameObject()) co_return;
    co_yield nullptr;
  }
  GCR* runner = GCR::instance();
  if (!runner || !self) co_return;
  // Shared with the callback, because the request is a coroutine of its own on the global runner
  // and may answer after this one has ended.
  auto texture = std::make_shared<Engine::Ref<Engine::Texture2D>>();
  Engine::Coroutine request = runner->StartCoroutine(ObjectCacheManager::instance()->GetCachedObject<Engine::Texture2D>(
      path, self->gameObject(), BundleLoadType::LoadAsset, BundleQueue::Default,
      [texture](Engine::Texture2D* t) { *texture = t; }, AssetQualityLevel::None));
  co_yield request;
  if (!self || !self->gameObject()) {
    Dbg::LogError("*** BundledParticleSystemTexture no longer exists.");
  } else if (!*texture) {
    Dbg::LogError("*** BundledParticleSystemTexture Texture is NULL for " + self->gameObject()->name() + " [" + path + "]");
  }
}
