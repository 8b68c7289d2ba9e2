#pragma once
// Drawing outside the scene's renderers: meshes queued for this frame (drawn by the cameras whose
// mask holds their layer, or by the one camera named), blits and texture copies. Also the entry
// the render stage calls per camera after clearing its target: draw the
// mesh, skinned, sprite, line and trail renderers and queued meshes of its mask, opaque queues
// (up to 2500) depth-tested in any order, the others back to front without depth test.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"

namespace Engine {

class Camera;
class ComputeBuffer;
class Mesh;
class RenderTexture;
class Texture;

// One instanced draw whose arguments a GPU buffer holds (recorded; the rasteriser draws none).
struct IndirectDraw {
  const Mesh* mesh = nullptr;
  int subMeshIndex = 0;
  Material* material = nullptr;
  Bounds bounds;
  const ComputeBuffer* arguments = nullptr;
  int argumentsOffset = 0;
  const MaterialPropertyBlock* properties = nullptr;  // the caller's, alive for the frame
  bool castShadows = true;
  bool receiveShadows = true;
  int layer = 0;
};

class Graphics {
 public:
  static void DrawMesh(const Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer,
                       Camera* camera = nullptr, int subMeshIndex = 0, const MaterialPropertyBlock* properties = nullptr,
                       bool castShadows = true, bool receiveShadows = true, bool useLightProbes = true);
  // Meshes queued since the last render stage.
  static int queuedMeshCount();
  static void DrawMeshInstancedIndirect(const Mesh* mesh, int subMeshIndex, Material* material, const Bounds& bounds,
                                        const ComputeBuffer* arguments, int argumentsOffset = 0,
                                        const MaterialPropertyBlock* properties = nullptr, bool castShadows = true,
                                        bool receiveShadows = true, int layer = 0);
  // The indirect draws recorded since the last render stage.
  static const std::vector<IndirectDraw>& indirectDraws();

  // Copies `source` into `dest` (scaled by the source's filter), or draws a quad over all of
  // `dest` with `material`, whose "_MainTex" is `source` for the draw. No dest: the active
  // render texture; none either: nothing.
  static void Blit(Texture* source, RenderTexture* dest);
  static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);
  // Same-size copy between 2D textures and render textures; logged and refused otherwise.
  static bool CopyTexture(Texture* source, Texture* dest);

  // --- the render stage ---
  static void RenderCamera(Camera& camera);
  // The same into the given target (the screen's target for a camera rendering to the screen).
  static void RenderCamera(Camera& camera, RenderTexture& target);
  // Drops this frame's queued meshes (after the cameras).
  static void EndRenderStage();

  // Writes the target of every enabled camera as "<object name>.png" (then "-2"... for repeats)
  // into `folder`, then the main camera's view when it has no target, at the screen's size: the
  // screen's pixels when it renders to the screen, else drawn now (cleared by its flags) from the
  // scene as it stands; opaque, as the screen shows it. Returns the files written.
  static std::vector<std::filesystem::path> CaptureCameraTargets(const std::filesystem::path& folder);
};

}  // namespace Engine
