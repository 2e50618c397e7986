#pragma once
// The coroutine support of the standard library in use, under the standard names.
// Older libc++ (the browser toolchain's) ships it only as <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eggspin::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace eggspin::co
#else
#include <experimental/coroutine>
namespace eggspin::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eggspin::co
#endif
