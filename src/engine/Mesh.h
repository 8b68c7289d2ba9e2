#pragma once
// Mesh data: vertices with normals, tangents, colours and four uv channels, sub-meshes of
// triangle indices, bounds, bone weights and bind poses. Setting indices that reach beyond the
// vertices is refused with a logged error naming the mesh; `CheckAsset` refuses content meshes
// with NaN vertices or bone indices beyond their bones the same way.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"

namespace Engine {

struct BoneWeight {
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
};

class Mesh;

// One mesh of a CombineMeshes call, placed by `transform`.
struct CombineInstance {
  const Mesh* mesh = nullptr;
  int subMeshIndex = 0;
  Matrix4x4 transform = Matrix4x4::identity();
};

// Width of the indices a mesh is drawn with; 16-bit meshes hold at most 65,535 vertices.
enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

class Mesh final : public Asset {
  KVRT_TYPE(Mesh, Object, "Engine.Mesh")

 public:
  Mesh();
  explicit Mesh(std::string name);
  Mesh(const Mesh&) = default;
  ~Mesh() override = default;

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void SetTangents(std::vector<Vector4> tangents) { tangents_ = std::move(tangents); }
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
  std::vector<Color32> colors32() const;
  void SetColors32(std::span<const Color32> colors);
  // Channels 0..3 (uv, uv2, uv3, uv4).
  const std::vector<Vector2>& GetUVs(int channel) const;
  void SetUVs(int channel, std::vector<Vector2> uvs);
  const std::vector<Vector2>& uv() const { return GetUVs(0); }
  void SetUV(std::vector<Vector2> uvs) { SetUVs(0, std::move(uvs)); }

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  // All sub-meshes' indices, in order.
  std::vector<int> triangles() const;
  // Replaces everything with one sub-mesh.
  bool SetTriangles(std::vector<int> triangles);
  bool SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
  const std::vector<int>& GetTriangles(int subMesh) const;

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Area-weighted face normals summed per vertex, normalised.
  void RecalculateNormals();

  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBoneWeights(std::vector<BoneWeight> weights) { boneWeights_ = std::move(weights); }
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<Matrix4x4> poses) { bindposes_ = std::move(poses); }

  // Appends the meshes (transformed by their matrices when `useMatrices`) into this one, replacing
  // its data: one sub-mesh when `mergeSubMeshes`, else one per instance.
  void CombineMeshes(std::span<const CombineInstance> parts, bool mergeSubMeshes = true, bool useMatrices = true);
  void Clear();
  // Takes every channel of `other` (the name stays).
  void CopyFrom(const Mesh& other);
  IndexFormat indexFormat() const { return indexFormat_; }
  void SetIndexFormat(IndexFormat format) { indexFormat_ = format; }
  void MarkDynamic() {}
  void UploadMeshData(bool markNoLongerReadable) { readable_ = readable_ && !markNoLongerReadable; }
  bool isReadable() const { return readable_; }
  // Vertex data (every channel set) and index data, in bytes.
  size_t MemorySize() const override;

  // Checks a mesh made from content: finite vertices, indices and bone indices in range
  // (`boneCount` < 0: the bind poses' count). False, with a logged error naming the mesh, when not.
  bool CheckAsset(int boneCount = -1) const;

 private:
  bool IndicesInRange(const std::vector<int>& indices) const;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  std::vector<Vector2> uvs_[4];
  std::vector<std::vector<int>> subMeshes_;
  Bounds bounds_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  bool readable_ = true;
  IndexFormat indexFormat_ = IndexFormat::UInt16;
};

}  // namespace Engine
