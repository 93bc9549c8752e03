/*
 * Lets tests check which lifecycle hooks ran and in what order. A Recorder overrides the hooks and
 * appends its label and the hook's name to a list that lives as long as the program, so a test has
 * to clear it before relying on its contents.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

// Records every hook as "<name>.<hook>" in one shared list.
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  const std::string& Label() const { return label_; }

 protected:
  void Note(const char* hook) { HookLog().push_back(label_ + "." + hook); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  std::string label_;
};

template <int Order>
class OrderedRecorder : public Recorder {
 public:
  // Orders are compile-time constants of the class, so a different order needs another
  // instantiation.
  static constexpr int HOOK_ORDER = Order;
  using Recorder::Recorder;
};
