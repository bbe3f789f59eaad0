#pragma once
// The one place that includes the coroutine header: toolchains that only ship the
// experimental header can be bridged here without touching anything else.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tricklet::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tricklet::co
#else
#include <experimental/coroutine>
namespace tricklet::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tricklet::co
#endif
