/*
 * Projects two opposite world corners of a canvas element to the screen and stores them as the
 * edges of a rectangle.
 */
#include "util/UIRectExtension.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace {

// A screen point through the camera; without one, the world point is already in pixels.
Engine::Vector3 ToScreen(const Engine::Camera* camera, Engine::Vector3 world) {
  return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace

ScreenRect UIRectExtension::GetScreenRect(const Engine::RectTransform& rect, const Engine::Canvas& canvas) {
  Engine::Vector3 corners[4];
  rect.GetWorldCorners(corners);
  // Stays null for an overlay canvas even if it has a camera assigned; ToScreen then passes the
  // corners through unchanged.
  const Engine::Camera* camera =
      canvas.renderMode == Engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.worldCamera.get();
  const Engine::Vector3 topLeft = ToScreen(camera, corners[1]);
  const Engine::Vector3 bottomRight = ToScreen(camera, corners[3]);
  ScreenRect out;
  out.xMin = topLeft.x;
  out.yMax = topLeft.y;
  out.xMax = bottomRight.x;
  out.yMin = bottomRight.y;
  return out;
}
