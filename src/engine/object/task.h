#pragma once
// Frame-resumed tasks: C++20 coroutines that wait for later frames on the main thread.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// A fire-and-forget coroutine. Create it by calling a function returning Task, then hand it to StartTask;
/// it runs at once up to its first co_await and is resumed by the engine afterwards.
class Task {
 public:
  struct promise_type {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }

 private:
  friend void StartTask(Task task);
  explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

/// Starts a task: it runs now until it first waits.
void StartTask(Task task);

/// `co_await NextFrame{}` resumes in the next frame's task stage.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

/// `co_await WaitSeconds{s}` resumes in the first task stage at least `s` seconds of game time later.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return seconds <= 0.0f; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
  float due = 0.0f;
};

}  // namespace engine
