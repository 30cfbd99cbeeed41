#pragma once
// Seconds the calling thread has run on a core. On a machine loaded by others a wall clock also
// counts the time a pinned benchmark waits for its core; this does not, for the measured world
// and its reference alike.
#include <time.h>

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
