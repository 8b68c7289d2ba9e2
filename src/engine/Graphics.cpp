/*
 * Draws camera views in software, and also serves blits, texture copies and PNG captures. DrawMesh
 * only queues; RenderCamera then gathers renderers and queued meshes into one list of draw items,
 * culls and sorts them, and rasterises each into the target. The queue outlives a single camera so
 * that several can read it, and EndRenderStage must run after the last one. Working buffers live
 * in one shared Scratch, so a draw must finish before the next one starts.
 */
#include "engine/Graphics.h"

#include <algorithm>
#include <fstream>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Rasterizer.h"
#include "engine/RenderMath.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

// The last opaque queue, inclusive: a material at 2500 may use depth and sorts near to far, one at
// 2501 uses no depth and sorts far to near.
constexpr int kOpaqueQueueEnd = 2500;

// A DrawMesh call waiting for the render stage. `anyCamera` is settled when the call is made, so a
// `camera` that has become null by then is not mistaken for "no camera named".
struct QueuedMesh {
  Ref<Mesh> mesh;
  Matrix4x4 matrix;
  Ref<Material> material;
  int layer;
  Ref<Camera> camera;
  bool anyCamera;
  int subMesh;
  MaterialPropertyBlock block;
};

// One submesh to draw for one camera. The pointers are borrowed from renderers and from the queue,
// so an item is valid only within the RenderCamera call that built it.
struct DrawItem {
  const Mesh* mesh;
  int subMesh;
  Matrix4x4 model;
  const Material* material;
  const MaterialPropertyBlock* block;
  int queue;
  int sortingLayer;
  int sortingOrder;
  float distance;
  // Position in the list when added, the last tie-break between transparent items.
  size_t order;
};

// Scratch kept between frames so drawing reuses its memory.
struct Scratch {
  std::vector<QueuedMesh> queued;
  std::vector<DrawItem> items;
  std::vector<Raster::Vertex> vertices;
  // Passed to PixelsForDrawing, whose result the sampler keeps as a bare pointer; it must stay
  // untouched until the triangles are drawn.
  std::vector<Color32> texels;
  std::vector<float> depth;
};

// Built on first use and shared by every draw, so drawing belongs to one thread at a time.
Scratch& S() {
  static Scratch scratch;
  return scratch;
}

// The shift is done unsigned and the layer is cut to 0..31, which keeps it defined for any input:
// layer 33 tests bit 1, and a mask of -1 holds every layer.
bool InMask(int32_t mask, int layer) {
  return (static_cast<uint32_t>(mask) >> (static_cast<uint32_t>(layer) & 31u)) & 1u;
}

// A blend factor stored on the material wins over the shader's fixed one. The number is clamped
// before the cast so that the enum stays within 0..10; a stored 12 becomes 10.
BlendMode BlendFrom(const Material& m, const std::string& property, BlendMode fixed) {
  if (property.empty() || !m.HasProperty(property)) return fixed;
  return static_cast<BlendMode>(std::clamp(m.GetInt(property), 0, 10));
}

// Gives a default sampler, with no pixels set, for a null texture, a render texture not yet
// created or another texture type. Otherwise the sampler points at the texture's pixels or into
// `scratch`, so both must outlive the draw.
Raster::Sampler SamplerFor(const Texture* texture, Vector2 scale, Vector2 offset, std::vector<Color32>& scratch) {
  Raster::Sampler s;
  if (!texture) return s;
  if (const auto* t2 = dynamic_cast<const Texture2D*>(texture)) {
    s.pixels = t2->PixelsForDrawing(scratch);
  } else if (const auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
    if (!rt->IsCreated()) return s;
    s.pixels = rt->pixels().data();
  } else {
    return s;
  }
  s.width = texture->width();
  s.height = texture->height();
  s.bilinear = texture->filterMode != FilterMode::Point;
  s.wrap = texture->wrapMode;
  s.scale = scale;
  s.offset = offset;
  return s;
}

// Collects the draw state in rising precedence: the shader names the properties, the material
// gives their values, and the property block overrides colour and texture. Depth needs both an
// opaque queue and the shader's own setting.
Raster::Pipeline PipelineFor(const Material& m, const MaterialPropertyBlock* block, bool opaque,
                             std::vector<Color32>& scratch) {
  Raster::Pipeline p;
  const Shader* shader = m.shader();
  const ShaderRaster raster = shader ? shader->raster() : ShaderRaster{};
  if (!raster.colorProperty.empty()) {
    p.tint = m.GetColor(raster.colorProperty);
    if (block && block->HasProperty(raster.colorProperty)) p.tint = block->GetColor(raster.colorProperty);
  }
  if (!raster.textureProperty.empty()) {
    const Texture* tex = m.GetTexture(raster.textureProperty);
    if (block && block->GetTexture(raster.textureProperty)) tex = block->GetTexture(raster.textureProperty);
    // Scale and offset come from the material even when the block supplies the texture.
    p.texture = SamplerFor(tex, m.GetTextureScale(raster.textureProperty), m.GetTextureOffset(raster.textureProperty),
                           scratch);
  }
  p.srcBlend = BlendFrom(m, raster.srcBlendProperty, raster.srcBlend);
  p.dstBlend = BlendFrom(m, raster.dstBlendProperty, raster.dstBlend);
  p.cull = raster.cull;
  p.depthTest = opaque && raster.zTest;
  p.depthWrite = opaque && raster.zWrite;
  return p;
}

// Transforms all the mesh's vertices to clip space, then draws only the item's submesh, because
// its indices refer to the whole vertex array.
void DrawItemTo(Raster::Surface& surface, const Matrix4x4& viewProjection, const DrawItem& item) {
  Scratch& s = S();
  const Mesh& mesh = *item.mesh;
  const Matrix4x4 mvp = viewProjection * item.model;
  const auto& vs = mesh.vertices();
  const auto& uvs = mesh.uv();
  const auto& colors = mesh.colors();
  s.vertices.resize(vs.size());
  for (size_t i = 0; i < vs.size(); ++i) {
    Raster::Vertex& v = s.vertices[i];
    v.clip = mvp * Vector4(vs[i], 1.0f);
    // UV and colour arrays may be shorter than the vertex array: the missing entries read as (0,
    // 0) and white, which leaves the tint unchanged.
    v.uv = i < uvs.size() ? uvs[i] : Vector2{};
    v.color = i < colors.size() ? colors[i] : Color::white();
  }
  const Raster::Pipeline pipeline = PipelineFor(*item.material, item.block, item.queue <= kOpaqueQueueEnd, s.texels);
  const auto& indices = mesh.GetTriangles(item.subMesh);
  Raster::DrawTriangles(surface, pipeline, s.vertices.data(), s.vertices.size(), indices.data(), indices.size());
}

// Adds an item per submesh that has a material. An `onlySubMesh` of -1 takes them all; an index
// beyond the last submesh adds nothing.
void AddItems(std::vector<DrawItem>& items, const Mesh* mesh, const Matrix4x4& model,
              const std::vector<Material*>& materials, int onlySubMesh, const MaterialPropertyBlock* block,
              int sortingLayer, int sortingOrder, const Camera& cam) {
  // The whole mesh is culled by its world bounds, so its submeshes are kept or dropped together
  // and share one sorting distance.
  const Bounds world = TransformBounds(mesh->bounds(), model);
  if (!cam.IsVisible(world)) return;
  const Transform* ct = cam.transform();
  const Vector3 toCentre = world.center - ct->position();
  // An orthographic view sorts by depth along its direction, a perspective one by straight
  // distance. For a centre 3 to the side and 4 ahead that is 4 and 5.
  const float distance = cam.orthographic ? Vector3::Dot(toCentre, ct->forward()) : toCentre.magnitude();
  // A mesh reporting no submeshes is still drawn once, as submesh 0.
  const int subMeshes = std::max(mesh->subMeshCount(), 1);
  for (int sub = 0; sub < subMeshes; ++sub) {
    if (onlySubMesh >= 0 && sub != onlySubMesh) continue;
    if (materials.empty()) break;
    // Submeshes beyond the material list reuse its last entry: with 3 submeshes and 2 materials,
    // submesh 2 takes material 1.
    const Material* m = materials[std::min(static_cast<size_t>(sub), materials.size() - 1)];
    if (!m) continue;
    items.push_back({mesh, sub, model, m, block, m->renderQueue(), sortingLayer, sortingOrder, distance, items.size()});
  }
}

// Lower queues come first. Opaque items then go near to far, so that depth can reject hidden
// pixels early; transparent ones go by sorting layer, sorting order and far to near, since
// blending depends on what is already there. The stable sort keeps opaque items at equal distance
// in the order added.
void SortItems(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue <= kOpaqueQueueEnd) return a.distance < b.distance;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });
}

// The render stage has cleared the colours as the camera's flags say; depth starts far each time.
void ClearDepth(Raster::Surface& surface) {
  // Only the viewport is reset. The buffer spans the whole target, so rows are a full width apart:
  // at width 640, a viewport at (10, 2) starts at index 1290.
  for (int y = surface.viewY; y < surface.viewY + surface.viewHeight; ++y)
    std::fill_n(surface.depth + static_cast<size_t>(y) * static_cast<size_t>(surface.width) +
                    static_cast<size_t>(surface.viewX),
                surface.viewWidth, 1.0f);
}

}  // namespace

// The three unnamed flags have no effect on the drawing. A null mesh or material queues nothing.
void Graphics::DrawMesh(const Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera* camera,
                        int subMeshIndex, const MaterialPropertyBlock* properties, bool, bool, bool) {
  if (!mesh || !material) return;
  QueuedMesh q{const_cast<Mesh*>(mesh), matrix, material, layer, camera, camera == nullptr, subMeshIndex, {}};
  // Copied, so the caller may change or reuse its block straight after the call.
  if (properties) q.block = *properties;
  S().queued.push_back(std::move(q));
}

// Indirect draws are kept in a list of their own and are not counted here.
int Graphics::queuedMeshCount() { return static_cast<int>(S().queued.size()); }

namespace {
std::vector<IndirectDraw>& IndirectList() {
  static std::vector<IndirectDraw> list;
  return list;
}
}  // namespace

// Unlike DrawMesh, this keeps the bare pointers it is given, so mesh, material, arguments and
// properties must stay alive until EndRenderStage empties the list.
void Graphics::DrawMeshInstancedIndirect(const Mesh* mesh, int subMeshIndex, Material* material, const Bounds& bounds,
                                         const ComputeBuffer* arguments, int argumentsOffset,
                                         const MaterialPropertyBlock* properties, bool castShadows,
                                         bool receiveShadows, int layer) {
  if (!mesh || !material || !arguments) return;
  IndirectList().push_back(IndirectDraw{mesh, subMeshIndex, material, bounds, arguments, argumentsOffset, properties,
                                        castShadows, receiveShadows, layer});
}

const std::vector<IndirectDraw>& Graphics::indirectDraws() { return IndirectList(); }

// Clearing before the last camera has drawn would lose the queued meshes for the cameras still to
// come.
void Graphics::EndRenderStage() {
  S().queued.clear();
  IndirectList().clear();
}

// Does nothing for a camera without a target texture; such a camera needs the overload that names
// the target.
void Graphics::RenderCamera(Camera& cam) {
  if (RenderTexture* target = cam.targetTexture()) RenderCamera(cam, *target);
}

// Clears depth but not colour, which the caller must have done beforehand.
void Graphics::RenderCamera(Camera& cam, RenderTexture& renderTarget) {
  RenderTexture* target = &renderTarget;
  Scratch& s = S();
  Raster::Surface surface;
  surface.width = target->width();
  surface.height = target->height();
  surface.color = target->MutablePixels();
  // Resized for each camera because targets differ in size. Resizing keeps old values, so
  // ClearDepth has to follow once the viewport is known.
  s.depth.resize(static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height));
  surface.depth = s.depth.data();
  const Rect pixels = cam.pixelRect();
  surface.viewX = std::clamp(static_cast<int>(std::lround(pixels.x)), 0, surface.width);
  surface.viewY = std::clamp(static_cast<int>(std::lround(pixels.y)), 0, surface.height);
  // Limited to what is left of the target after viewX, so drawing cannot run past a row: at width
  // 640, a rectangle at 600 and 100 wide is cut to 40.
  surface.viewWidth = std::clamp(static_cast<int>(std::lround(pixels.width)), 0, surface.width - surface.viewX);
  surface.viewHeight = std::clamp(static_cast<int>(std::lround(pixels.height)), 0, surface.height - surface.viewY);
  ClearDepth(surface);

  const Transform* ct = cam.transform();
  const DrawView view{ct->position(), ct->forward(), cam.orthographic};
  s.items.clear();
  for (Renderer* r : FindObjectsOfType<Renderer>()) {
    if (!r->enabled() || !InMask(cam.cullingMask, r->gameObject()->layer())) continue;
    if (dynamic_cast<ParticleSystemRenderer*>(r)) continue;  // particles are counts only
    // The view goes to the renderer before its mesh is requested, so geometry that depends on the
    // view can match this camera.
    r->PrepareForView(view);
    Matrix4x4 model = Matrix4x4::identity();
    const Mesh* mesh = r->MeshForDrawing(model);
    if (!mesh || mesh->vertexCount() == 0) continue;
    AddItems(s.items, mesh, model, r->sharedMaterials(), -1, r->HasPropertyBlock() ? &r->propertyBlock() : nullptr,
             r->sortingLayerID(), r->sortingOrder(), cam);
  }
  // Queued meshes sort with sorting layer and order 0. Items keep pointers to the blocks inside
  // the queue, so nothing may be queued until they are drawn.
  for (const QueuedMesh& q : s.queued) {
    if (!q.mesh || !q.material || !InMask(cam.cullingMask, q.layer)) continue;
    if (!q.anyCamera && q.camera.get() != &cam) continue;
    AddItems(s.items, q.mesh.get(), q.matrix, {q.material.get()}, q.subMesh, q.block.isEmpty() ? nullptr : &q.block, 0,
             0, cam);
  }
  SortItems(s.items);
  // Matrices apply from right to left: DrawItemTo puts the model matrix on the right, so a vertex
  // goes from model to world to camera to clip space.
  const Matrix4x4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
  for (const DrawItem& item : s.items) DrawItemTo(surface, viewProjection, item);
}

void Graphics::Blit(Texture* source, RenderTexture* dest) { Blit(source, dest, nullptr); }

// The pass number is ignored. The quad's corners are given directly in clip space, so no camera or
// matrix takes part.
void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int) {
  if (!dest) dest = RenderTexture::active();
  if (!dest || !source) return;
  Scratch& s = S();
  Raster::Surface surface;
  surface.width = dest->width();
  surface.height = dest->height();
  surface.color = dest->MutablePixels();
  surface.viewWidth = surface.width;
  surface.viewHeight = surface.height;
  Raster::Pipeline pipeline;
  if (material) {
    // The material lends its main texture slot only while the pipeline is built. The pipeline
    // holds the pixel pointer itself, so the old texture can return before the draw.
    Texture* before = material->mainTexture();
    material->SetMainTexture(source);
    pipeline = PipelineFor(*material, nullptr, false, s.texels);
    material->SetMainTexture(before);
  } else {
    pipeline.texture = SamplerFor(source, {1, 1}, {0, 0}, s.texels);
    // Clamping keeps bilinear filtering at an edge from mixing in pixels of the opposite edge.
    pipeline.texture.wrap = TextureWrapMode::Clamp;
  }
  pipeline.cull = CullMode::Off;
  // Depth must stay off, as this surface is given no depth buffer.
  pipeline.depthTest = pipeline.depthWrite = false;
  const Raster::Vertex quad[4] = {{{-1, -1, 0, 1}, {0, 0}, Color::white()},
                                  {{1, -1, 0, 1}, {1, 0}, Color::white()},
                                  {{-1, 1, 0, 1}, {0, 1}, Color::white()},
                                  {{1, 1, 0, 1}, {1, 1}, Color::white()}};
  // Two triangles sharing the diagonal between corners 1 and 2 cover the target.
  const int indices[6] = {0, 2, 1, 2, 3, 1};
  Raster::DrawTriangles(surface, pipeline, quad, 4, indices, 6);
}

// Reads the source into its own vector before writing, so source and destination may be the same
// texture.
bool Graphics::CopyTexture(Texture* source, Texture* dest) {
  if (!source || !dest) return false;
  if (source->width() != dest->width() || source->height() != dest->height()) {
    Debug::LogError("CopyTexture: '" + source->name() + "' and '" + dest->name() + "' differ in size", dest);
    return false;
  }
  std::vector<Color32> pixels;
  if (auto* t2 = dynamic_cast<Texture2D*>(source)) {
    std::vector<Color32> scratch;
    const Color32* p = t2->PixelsForDrawing(scratch);
    pixels.assign(p, p + static_cast<size_t>(t2->width()) * static_cast<size_t>(t2->height()));
  } else if (auto* rt = dynamic_cast<RenderTexture*>(source)) {
    // A render texture not yet created is created here, whereas SamplerFor leaves it out.
    rt->Create();
    pixels = rt->pixels();
  } else {
    return false;
  }
  if (auto* d2 = dynamic_cast<Texture2D*>(dest)) {
    const bool readable = d2->isReadable();
    if (!readable) {
      Debug::LogError("CopyTexture: '" + dest->name() + "' is not readable", dest);
      return false;
    }
    d2->SetPixels32(pixels);
    return true;
  }
  if (auto* drt = dynamic_cast<RenderTexture*>(dest)) {
    // The size check above ensures that the copy fills the destination exactly.
    std::copy(pixels.begin(), pixels.end(), drt->MutablePixels());
    return true;
  }
  return false;
}

namespace {

// Writes the pixels as "<base>.png" into `folder` (then "<base>-2.png"... when taken); logs a
// file that cannot be written.
void WritePng(const std::filesystem::path& folder, std::string base, int width, int height,
              const std::vector<Color32>& pixels, std::vector<std::filesystem::path>& written) {
  Texture2D copy(width, height, TextureFormat::RGBA32, false);
  copy.SetPixels32(pixels);
  // Separators in an object name would lead into another folder: "UI/Main" is written as
  // "UI_Main.png".
  std::replace_if(base.begin(), base.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
  if (base.empty() || base == "." || base == "..") base = "camera";
  std::filesystem::path file = folder / (base + ".png");
  // Only names written in this capture count as taken; a file left by an earlier capture is
  // overwritten.
  for (int n = 2; std::find(written.begin(), written.end(), file) != written.end(); ++n)
    file = folder / (base + "-" + std::to_string(n) + ".png");
  const auto png = copy.EncodeToPNG();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also ends up here, since the stream stays in its failed state. The name is then
  // not recorded and remains free.
  if (out) written.push_back(file);
  else Debug::LogError("Capture: cannot write " + file.string());
}

}  // namespace

std::vector<std::filesystem::path> Graphics::CaptureCameraTargets(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> written;
  std::error_code ec;
  // The error code is not examined: if the folder cannot be made, each file logs its own failure.
  std::filesystem::create_directories(folder, ec);
  for (Camera* cam : Camera::allCameras()) {
    RenderTexture* rt = cam->targetTexture();
    if (!rt || !rt->IsCreated()) continue;
    WritePng(folder, cam->gameObject()->name(), rt->width(), rt->height(), rt->pixels(), written);
  }
  Camera* main = Camera::main();
  // A main camera with a target texture belongs to the loop above.
  if (!main || main->targetTexture()) return written;
  // Declared at this level because `view` may point to it until the file is written.
  RenderTexture drawn(Screen::width(), Screen::height(), 24);
  RenderTexture* view = Screen::renderTarget();
  if (!main->rendersToScreen) {
    view = &drawn;
    view->Create();
    // RenderCamera leaves colours alone, so they are cleared here; a skybox camera gets its plain
    // background colour.
    if (main->clearFlags == CameraClearFlags::SolidColor || main->clearFlags == CameraClearFlags::Skybox)
      view->Clear(Color32(main->backgroundColor));
    RenderCamera(*main, *view);
  }
  // The screen shows no alpha.
  if (!view->IsCreated()) view->Create();
  // A copy, so that forcing the alpha to 255 does not alter the target itself.
  std::vector<Color32> opaque = view->pixels();
  for (Color32& c : opaque) c.a = 255;
  WritePng(folder, main->gameObject()->name(), view->width(), view->height(), opaque, written);
  return written;
}

}  // namespace Engine
