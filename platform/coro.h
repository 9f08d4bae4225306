#pragma once
// The one place that names the coroutine header. The browser build's libc++
// has only <experimental/coroutine>, where the same types live one namespace
// further in.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tidy::coro_std {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace tidy::coro_std
#else
#include <experimental/coroutine>
namespace tidy::coro_std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tidy::coro_std
#endif

namespace tidy {
template <class P = void>
using CoroutineHandle = coro_std::coroutine_handle<P>;
using SuspendAlways = coro_std::suspend_always;
using SuspendNever = coro_std::suspend_never;
using coro_std::noop_coroutine;
}  // namespace tidy
