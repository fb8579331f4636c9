// SPDX-License-Identifier: MIT
#include "platform/trace/gif_file.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velt::trace {
namespace {

// Encodes the frames through giflib into a Sink, counting the bytes it takes. WriteGif owns the
// Output, which giflib hands back to Put at each write; Encoder holds the giflib handle and turns
// its error results into exceptions. The screen descriptor goes first, then the loop block, then
// the frames, and the close ends the file. A failed write is remembered in Output, so that its
// errno outlasts giflib's own error and the unwinding.
struct Output {
  Sink& sink;
  std::size_t bytes = 0;
  bool failed = false;
  int error = 0;  // errno of the write that failed
};

int Put(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<Output*>(gif->UserData);
  if (out->failed) return 0;
  // After one failure nothing more reaches the sink, not even what the destructor's close writes,
  // and the first errno stays. A return of 0, short of `length`, tells giflib the write failed.
  if (!out->sink.write({reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)})) {
    out->failed = true;
    out->error = errno;
    return 0;
  }
  out->bytes += static_cast<std::size_t>(length);
  return length;
}

// giflib wants a colour table of a power of two entries, at least two.
struct ColourMap {
  explicit ColourMap(const std::vector<std::uint32_t>& colours) {
    // Five colours make a table of 8; the entries beyond them stay as giflib made them.
    int size = 2;
    while (size < static_cast<int>(colours.size())) size *= 2;
    map = GifMakeMapObject(size, nullptr);
    if (map == nullptr) throw std::runtime_error("out of memory");
    for (std::size_t i = 0; i < colours.size(); ++i) {
      // Red is the lowest byte: 0x00332211 becomes red 0x11, green 0x22, blue 0x33.
      map->Colors[i] = {static_cast<GifByteType>(colours[i]),
                        static_cast<GifByteType>(colours[i] >> 8),
                        static_cast<GifByteType>(colours[i] >> 16)};
    }
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
  ColorMapObject* map = nullptr;
};

class Encoder {
 public:
  explicit Encoder(Output& out) {
    int error = 0;
    gif_ = EGifOpen(&out, Put, &error);
    if (gif_ == nullptr) throw std::runtime_error(GifErrorString(error));
    EGifSetGifVersion(gif_, true);
  }
  ~Encoder() {
    if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void check(int result) const {
    if (result != GIF_OK) throw std::runtime_error(GifErrorString(gif_->Error));
  }
  void close() {
    int error = 0;
    // Cleared before the close, so that the destructor does not close the handle again when this
    // throws.
    GifFileType* gif = std::exchange(gif_, nullptr);
    if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error(GifErrorString(error));
  }
  GifFileType* get() const { return gif_; }

 private:
  GifFileType* gif_ = nullptr;
};

// The Netscape block that makes a GIF play over and over, for ever.
void Loop(const Encoder& gif) {
  static constexpr std::string_view kName = "NETSCAPE2.0";
  // Sub-block 1, then the repeat count in two bytes, low byte first; 0 means without end.
  static constexpr GifByteType kForever[] = {1, 0, 0};
  gif.check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE));
  gif.check(EGifPutExtensionBlock(gif.get(), static_cast<int>(kName.size()), kName.data()));
  gif.check(EGifPutExtensionBlock(gif.get(), sizeof kForever, kForever));
  gif.check(EGifPutExtensionTrailer(gif.get()));
}

void Frame(const Encoder& gif, const GifFrame& frame) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame draws over this one
  control.DelayTime = frame.delay_cs;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType block[4];
  EGifGCBToExtension(&control, block);
  // A graphics control block applies to the image after it, so it must precede the descriptor.
  gif.check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, sizeof block, block));
  std::unique_ptr<ColourMap> own;
  // Without colours of its own the frame passes no table, and its indices refer to the global one.
  if (!frame.colours.empty()) own = std::make_unique<ColourMap>(frame.colours);
  const Rect& r = frame.rect;
  gif.check(EGifPutImageDesc(gif.get(), r.x, r.y, r.w, r.h, false, own ? own->map : nullptr));
  std::vector<GifPixelType> row(static_cast<std::size_t>(r.w));
  for (int y = 0; y < r.h; ++y) {
    const auto start = frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * r.w;
    // Copied because giflib takes writable pixels and the frame is const. In a frame 8 wide, row 2
    // is indices 16 to 23.
    row.assign(start, start + r.w);
    gif.check(EGifPutLine(gif.get(), row.data(), r.w));
  }
}

}  // namespace

std::size_t WriteGif(const GifImage& image, bool loop, Sink& sink) {
  Output out{sink};
  try {
    Encoder gif(out);
    // A run with colours of its own in every frame still needs a global table: its first's.
    const std::vector<std::uint32_t>& global = !image.colours.empty() || image.frames.empty()
                                                   ? image.colours
                                                   : image.frames.front().colours;
    // With no colours at all, a single black entry still gives a valid table of two.
    const ColourMap colours(global.empty() ? std::vector<std::uint32_t>{0} : global);
    gif.check(EGifPutScreenDesc(gif.get(), image.width, image.height, 8, 0, colours.map));
    if (loop) Loop(gif);
    for (const GifFrame& frame : image.frames) Frame(gif, frame);
    // Closed here rather than by the destructor, so that a failure in the last bytes is reported
    // and they are counted.
    gif.close();
  } catch (const std::runtime_error&) {
    // When the sink failed, giflib's message gives way to the system's reason below.
    if (!out.failed) throw;
  }
  if (out.failed) {
    errno = out.error;
    throw std::runtime_error(out.error != 0 ? std::strerror(out.error) : "nothing more was taken");
  }
  return out.bytes;
}

}  // namespace velt::trace
