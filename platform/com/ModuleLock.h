#pragma once
// The lock count of the module (shared library) that this header is compiled into:
// live objects, class-factory locks. Hidden visibility gives every module its own count,
// which DllCanUnloadNow reads.
#include <atomic>

#include "platform/base/WinTypes.h"

namespace vora::com {

__attribute__((visibility("hidden"))) inline std::atomic<LONG>& ModuleLockCount() {
    static std::atomic<LONG> count{0};
    return count;
}
__attribute__((visibility("hidden"))) inline void ModuleLock() { ++ModuleLockCount(); }
__attribute__((visibility("hidden"))) inline void ModuleUnlock() { --ModuleLockCount(); }

}  // namespace vora::com
