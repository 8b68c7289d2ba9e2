/*
 * Tests attach a Recorder to an object and read back the order of engine callbacks as plain
 * strings. Each protected override hands a fixed word to the private Add, which puts the tag in
 * front and appends to the EventList; several recorders can share one list, so their events
 * interleave in call order.
 */
#pragma once
// A behaviour that writes each engine event it receives into a shared list.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

struct EventList {
  std::vector<std::string> events;
  void Add(const std::string& e) { events.push_back(e); }
  void Clear() { events.clear(); }
};

class Recorder : public Engine::Behaviour {
  KVRT_TYPE(Recorder, Engine::Behaviour, "Tests.Recorder")

 public:
  explicit Recorder(EventList* list = nullptr, std::string tag = "") : list_(list), tag_(std::move(tag)) {}
  Recorder(const Recorder&) = default;

  std::function<void()> onUpdate;
  std::function<void()> onAwake;

 protected:
  void Awake() override {
    Add("awake");
    // The event is stored before the hook runs, so anything the hook records comes after it.
    if (onAwake) onAwake();
  }
  void OnEnable() override { Add("enable"); }
  void Start() override { Add("start"); }
  void Update() override {
    Add("update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Add("late"); }
  void FixedUpdate() override { Add("fixed"); }
  void OnDisable() override { Add("disable"); }
  void OnDestroy() override { Add("destroy"); }
  void OnApplicationQuit() override { Add("quit"); }

 private:
  void Add(const char* e) {
    // Tag "a" gives "a:awake", an empty tag just "awake"; a null list drops the event.
    if (list_) list_->Add(tag_.empty() ? std::string(e) : tag_ + ":" + e);
  }
  // Not owned; it must outlive the recorder.
  EventList* list_;
  std::string tag_;
};
