/*
 * Starts coroutines, parks them with the engine at each wait and logs what they throw.
 */
#include "engine/object/task.h"

#include "engine/object/engine.h"
#include "engine/base/log.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("A task threw: {}", e.what());
  } catch (...) {
    log::Error("A task threw an unknown exception");
  }
}

void StartTask(Task task) {
  // Emptying the task first keeps ~Task from destroying a frame that is still waiting or has
  // already freed itself.
  auto h = std::exchange(task.h_, {});
  if (h) h.resume();  // runs until its first wait; finishes destroy the frame themselves
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const { Engine::Get().ResumeNextFrame(h); }

void WaitSeconds::await_suspend(std::coroutine_handle<> h) {
  Engine::Get().ResumeAt(h, Engine::Get().clocks().time + seconds);
}

}  // namespace engine
