#pragma once
// How deep the arrays and objects of a JSON text nest, found by a scan of its brackets
// before any parse, so a reader can refuse a deep document before it builds a tree of it.
#include <cstddef>
#include <string_view>

// Brackets inside strings do not count; the text need not be valid JSON.
size_t JsonNestingDepth(std::string_view text);
