#pragma once
// Line and trail renderers: ribbons through points, facing the camera (or the transform's z),
// with widths from start to end and colours from a gradient, optional loop, round corners and caps made of the
// given number of extra vertices. A line's positions are set by code, in world or local space; a
// trail adds its transform's position when it has moved at least `minVertexDistance` and drops
// points older than `time`.
#include <memory>
#include <vector>

#include "engine/Gradient.h"
#include "engine/Renderer.h"

namespace Engine {

enum class LineAlignment { View = 0, TransformZ = 1 };
enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };

// Settings both kinds share.
struct RibbonStyle {
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  Gradient colorGradient;  // colour along the ribbon, 0 at its start
  int numCornerVertices = 0;
  int numCapVertices = 0;
  LineAlignment alignment = LineAlignment::View;
  LineTextureMode textureMode = LineTextureMode::Stretch;

  // The gradient's ends; setting one keeps the other and makes a two-key gradient.
  Color startColor() const { return colorGradient.Evaluate(0); }
  Color endColor() const { return colorGradient.Evaluate(1); }
  void SetStartColor(Color c) { SetColors(c, endColor()); }
  void SetEndColor(Color c) { SetColors(startColor(), c); }
  KVRT_MEMBERS(RibbonStyle)

 public:
  void SetColors(Color start, Color end);
};

class LineRenderer : public Renderer {
  KVRT_TYPE(LineRenderer, Renderer, "Engine.LineRenderer")

 public:
  LineRenderer();
  LineRenderer(const LineRenderer& other);
  ~LineRenderer() override;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& GetPositions() const { return positions_; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  RibbonStyle& style() { return style_; }
  const RibbonStyle& style() const { return style_; }
  KVRT_MEMBERS(LineRenderer)

 public:

  Bounds localBounds() const override;
  void PrepareForView(const DrawView& view) override { view_ = view; }
  const Mesh* MeshForDrawing(Matrix4x4& localToWorld) override;

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  RibbonStyle style_;
  DrawView view_;
  std::unique_ptr<Mesh> mesh_;
};

class TrailRenderer final : public Renderer {
  KVRT_TYPE(TrailRenderer, Renderer, "Engine.TrailRenderer")

 public:
  TrailRenderer();
  TrailRenderer(const TrailRenderer& other);
  ~TrailRenderer() override;

  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  bool autodestruct() const { return autodestruct_; }
  void SetAutodestruct(bool on) { autodestruct_ = on; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  void AddPosition(Vector3 position);
  void Clear() { points_.clear(); }
  RibbonStyle& style() { return style_; }
  const RibbonStyle& style() const { return style_; }
  KVRT_MEMBERS(TrailRenderer)

 public:
  Bounds localBounds() const override;
  void PrepareForView(const DrawView& view) override { view_ = view; }
  const Mesh* MeshForDrawing(Matrix4x4& localToWorld) override;

  // One frame step (the effects clock).
  void Tick();

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::vector<Point> points_;  // oldest first
  float time_ = 5;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  bool autodestruct_ = false;
  bool hadPoints_ = false;
  RibbonStyle style_;
  DrawView view_;
  std::unique_ptr<Mesh> mesh_;
};

}  // namespace Engine
