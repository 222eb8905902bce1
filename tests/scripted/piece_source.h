// A file held in memory as a source of the plain reference's input that gives at
// most Size bytes a read, as a pipe does, so that a reading meets every edge.
#pragma once

#include <algorithm>
#include <cstddef>

#include "reference/text_input.h"

struct PieceSource {
  reference::StringSource Bytes;
  std::size_t Size;
};

inline std::size_t ReadPiece(void* context, char* buffer, std::size_t size) {
  auto& source = *static_cast<PieceSource*>(context);
  return reference::SourceOf(source.Bytes).Read(&source.Bytes, buffer, std::min(size, source.Size));
}

inline reference::ByteSource SourceOf(PieceSource& pieces) { return {ReadPiece, &pieces}; }
