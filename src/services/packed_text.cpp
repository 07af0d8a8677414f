// Texts packed as zstd frames, checked on reading by the frame's own checksum.
#include "services/packed_text.h"

#include <zstd.h>

#include <cstring>
#include <memory>

namespace qm::services {

namespace {

// zstd's fastest level packs a save's text about twenty times at several hundred MB a second.
constexpr int kLevel = 1;
// The most a packed text may hold once unpacked (a save handed over is refused above 32 MB).
constexpr unsigned long long kMaxUnpacked = 64ull * 1024 * 1024;

bool IsFrame(std::string_view stored) {
  if (stored.size() < 4) return false;
  unsigned int magic = 0;
  std::memcpy(&magic, stored.data(), 4);
  return magic == ZSTD_MAGICNUMBER;
}

struct ContextFree {
  void operator()(ZSTD_CCtx* c) const { ZSTD_freeCCtx(c); }
};

}  // namespace

std::string PackText(std::string_view text) {
  std::unique_ptr<ZSTD_CCtx, ContextFree> context(ZSTD_createCCtx());
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kLevel);
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
  std::string packed(ZSTD_compressBound(text.size()), '\0');
  const std::size_t size =
      ZSTD_compress2(context.get(), packed.data(), packed.size(), text.data(), text.size());
  // Packing into a buffer of the bound's size fails only when memory does.
  if (ZSTD_isError(size)) return std::string(text);
  packed.resize(size);
  return packed;
}

std::optional<std::string> UnpackText(std::string_view stored, std::string& error) {
  if (!IsFrame(stored)) return std::string(stored);
  const unsigned long long size = ZSTD_getFrameContentSize(stored.data(), stored.size());
  if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN || size > kMaxUnpacked) {
    error = "a packed text is damaged or too large";
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  const std::size_t made = ZSTD_decompress(text.data(), text.size(), stored.data(), stored.size());
  if (ZSTD_isError(made) || made != text.size()) {
    error = std::string("a packed text is damaged: ") +
            (ZSTD_isError(made) ? ZSTD_getErrorName(made) : "short");
    return std::nullopt;
  }
  return text;
}

}  // namespace qm::services
