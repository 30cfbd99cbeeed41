#pragma once
// A broken invariant inside a fuzz target: say which and abort, so libFuzzer keeps the input
// as a finding and a replay fails.
#include <cstdio>
#include <cstdlib>

inline void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
    std::abort();
}
