#pragma once
// The one place that names the coroutine header, so a toolchain that only
// has <experimental/coroutine> changes this file and nothing else.
#include <coroutine>

namespace tidy {
template <class P = void>
using CoroutineHandle = std::coroutine_handle<P>;
using SuspendAlways = std::suspend_always;
using SuspendNever = std::suspend_never;
}  // namespace tidy
