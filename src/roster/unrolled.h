// Steps written out one after another, with no loop around them: where a loop
// would cost more than its steps, or a copy would become a string instruction.
#pragma once

#include <cstddef>
#include <cstring>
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

// Copies Size bytes, a multiple of 16, by 16-byte vector moves, between places that
// do not overlap. The compiler makes a plain copy of a size like this into a string
// instruction on a path it takes for rare, and that starts slower than it copies.
template <std::size_t Size>
inline void CopyFixed(char* to, const char* from) {
  using Piece = char __attribute__((vector_size(16)));
  static_assert(Size % sizeof(Piece) == 0);
  Unrolled<Size / sizeof(Piece)>([&](std::size_t i) {
    Piece piece;
    std::memcpy(&piece, from + i * sizeof piece, sizeof piece);
    std::memcpy(to + i * sizeof piece, &piece, sizeof piece);
  });
}
