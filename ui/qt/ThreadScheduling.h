#pragma once

#include <cstdint>
#include <sys/syscall.h>
#include <unistd.h>

namespace tikomer {

// The kernel's struct sched_attr, which this C library does not declare.
struct TSchedulingAttributes {
    std::uint32_t Size;
    std::uint32_t Policy;
    std::uint64_t Flags;
    std::int32_t Nice;
    std::uint32_t Priority;
    std::uint64_t Runtime;
    std::uint64_t Deadline;
    std::uint64_t Period;
};

constexpr std::uint32_t NormalPolicy = 0;

// The calling thread's policy and slice; all zero when the kernel does not say.
inline TSchedulingAttributes ThreadScheduling() {
    TSchedulingAttributes attributes{};
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0) {
        return {};
    }
    return attributes;
}

} // namespace tikomer
