// SPDX-License-Identifier: MIT
#pragma once
// The frames of a run written as an animated GIF file, with giflib. Kept apart, as the PNG is,
// so that a build without the library (the page) can leave it out.

#include <cstddef>

#include "platform/trace/gif_frames.h"
#include "platform/trace/sink.h"

namespace velt::trace {

// Writes `image` to `out`; `loop`: it plays for ever, else once. Returns the bytes written;
// throws std::runtime_error saying why ("No space left on device").
std::size_t WriteGif(const GifImage& image, bool loop, Sink& out);

}  // namespace velt::trace
