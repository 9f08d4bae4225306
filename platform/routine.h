#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/block_pool.h"
#include "platform/clock.h"
#include "platform/coro.h"

namespace tidy {

class SceneObject;
class Scheduler;

// One started timed sequence: the top-level coroutine, the object that owns
// it, and where it is parked. Nested sequences (`co_await other()`) share
// their caller's state, so stopping the caller stops the whole chain.
struct RoutineState {
  CoroutineHandle<> top;   // owned: destroyed with this state
  CoroutineHandle<> leaf;  // the innermost frame, resumed when due
  SceneObject* owner = nullptr;
  Scheduler* scheduler = nullptr;
  std::uint64_t id = 0;
  bool running = false;    // inside resume(): destroying now would pull the frame away
  bool finished = false;
  bool cancelled = false;
  bool parked = false;     // waiting in the scheduler under `key`
  bool due = false;        // taken from the queue this frame, to be resumed
  std::pair<Ticks, std::uint64_t> key{};
  std::int64_t parkedFrame = 0;
  std::size_t slot = 0;    // its place in this frame's due list

  ~RoutineState() {
    if (top) top.destroy();
  }
  static void* operator new(std::size_t size) { return blocks::take(size); }
  static void operator delete(void* p, std::size_t size) noexcept { blocks::give(p, size); }
};

// A timed sequence: a move-only coroutine task. It does nothing until it is
// started on a scene object (Behaviour::start) or awaited by another one; its
// first step then runs at once, and each `co_await wait(s)` parks it for s
// seconds of game time.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    CoroutineHandle<> continuation;
    // Frames come from the block pool: a sequence is started every frame.
    static void* operator new(std::size_t size) { return blocks::take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { blocks::give(p, size); }

    Routine get_return_object() { return Routine(CoroutineHandle<promise_type>::from_promise(*this)); }
    SuspendAlways initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      CoroutineHandle<> await_suspend(CoroutineHandle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          p.state->leaf = p.continuation;
          return p.continuation;
        }
        p.state->finished = true;
        return noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // game code does not throw
  };

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a sequence from another runs it as part of the caller.
  bool await_ready() const noexcept { return false; }
  CoroutineHandle<> await_suspend(CoroutineHandle<promise_type> caller) noexcept {
    auto& p = handle_.promise();
    p.state = caller.promise().state;
    p.continuation = caller;
    p.state->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

  CoroutineHandle<promise_type> release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(CoroutineHandle<promise_type> h) : handle_(h) {}
  CoroutineHandle<promise_type> handle_;
};

// Handle to a started sequence; stopping a finished or stopped one is harmless.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

// Parks sequences until their game-time deadline. Due sequences resume in the
// order their deadlines fall, ties in the order they were parked. A sequence
// parked in the current frame never resumes in that same frame, so `wait(0)`
// means "next frame".
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  void park(RoutineState& s, double seconds);
  void unpark(RoutineState& s);
  // Resumes every due sequence. Returns how many were resumed.
  int resumeDue();
  size_t parkedCount() const { return queue_.size() - head_; }
  // In key order, as they would resume.
  template <class F>
  void forEachParked(F&& f) const {
    for (size_t k = head_; k < queue_.size(); ++k) f(static_cast<const RoutineState&>(*queue_[k]));
  }

  // Runs a state's leaf until it parks, finishes or is cancelled, then lets
  // the owner drop it if it is done.
  static void run(RoutineState& s);

  std::uint64_t nextId() { return ++lastId_; }

 private:
  const Clock& clock_;
  // The parked in key order from head_ on: the due ones leave from the
  // front, without a node to free; a new one is placed by a binary search.
  std::vector<RoutineState*> queue_;
  size_t head_ = 0;  // the places before it are spent
  std::uint64_t parkSerial_ = 0;
  std::uint64_t lastId_ = 0;
  std::vector<RoutineState*> due_;  // this frame's, in key order; null once stopped
};

struct WaitAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(CoroutineHandle<Routine::promise_type> h) const {
    RoutineState& s = *h.promise().state;
    s.leaf = h;
    s.scheduler->park(s, seconds);
  }
  void await_resume() const noexcept {}
};

// `co_await wait(0.4f);` parks the sequence for 0.4 s of game time.
inline WaitAwaiter wait(double seconds) { return WaitAwaiter{seconds}; }

}  // namespace tidy
