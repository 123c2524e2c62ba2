#pragma once

namespace Tessark::Testing
{
// Whether the tests run under the address or the thread sanitizer, whose allocators hold on to what
// is freed and which reserve address space of their own: measures of memory mean nothing there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool HAS_SANITIZER = true;
#elif defined(__has_feature)
constexpr bool HAS_SANITIZER = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool HAS_SANITIZER = false;
#endif
}  // namespace Tessark::Testing
