// Steps written out one after another, with no loop around them: where a loop's
// end would cost a mispredicted branch.
#pragma once

#include <cstddef>
#include <utility>

// Calls step(0), step(1) and so on to step(Count - 1), each with its number as a
// constant.
template <std::size_t Count, class Step>
[[gnu::always_inline]] inline void Unrolled(Step&& step) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (step(std::integral_constant<std::size_t, I>{}), ...);
  }
  (std::make_index_sequence<Count>{});
}
