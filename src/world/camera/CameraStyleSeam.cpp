/*
 * Adds the classic style to a camera once; repeated calls change nothing.
 */
#include "world/CameraStyleSeam.h"

#include "engine/GameObject.h"
#include "world/camera/CameraStyles.h"

void CameraStyleSeam::EnsureClassicStyle(Engine::GameObject* camera) {
  if (!camera->GetComponent<ClassicCameraStyle>()) camera->AddComponent<ClassicCameraStyle>();
}
