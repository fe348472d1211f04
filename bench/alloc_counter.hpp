// Counts heap allocations made through the global operator new.
#pragma once

#include <cstdint>

namespace bevel::bench {

uint64_t Allocations();

}  // namespace bevel::bench
