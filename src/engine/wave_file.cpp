// Reading and writing WAV files of 16-bit PCM.
#include "engine/wave_file.h"

namespace qm::engine {

namespace {

// Decoding walks the chunks after the 12-byte RIFF header, keeps channels and rate from the format
// chunk, and returns at the first data chunk with its frames averaged to mono. Encoding writes a
// fixed 44-byte header and then the samples. The byte helpers work in little-endian order whatever
// the machine's own order is. The reading helpers check no bounds, so their callers must first
// make sure that the bytes are there.
std::uint32_t Word(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

std::uint16_t Half(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::int16_t Sample(std::string_view bytes, std::size_t at) {
  return static_cast<std::int16_t>(Half(bytes, at));
}

void PutWord(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

void PutHalf(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

std::optional<WaveSound> Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return std::nullopt;
}

}  // namespace

std::optional<WaveSound> DecodeWave(std::string_view bytes, std::string* error) {
  // The size test comes first because substr throws when its start lies past the end.
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return Fail(error, "not a WAV file (no RIFF WAVE header)");
  int channels = 0;
  int rate = 0;
  bool format_read = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = Word(bytes, at + 4);
    const std::size_t body = at + 8;
    // Written as a subtraction since body + size could wrap where size_t has 32 bits; the loop
    // condition keeps body within the bytes, so the difference cannot wrap either.
    if (size > bytes.size() - body)
      return Fail(error, "the \"" + std::string(id) + "\" chunk is cut short");
    if (id == "fmt ") {
      if (size < 16) return Fail(error, "the format chunk is too short");
      const int encoding = Half(bytes, body);
      channels = Half(bytes, body + 2);
      rate = static_cast<int>(Word(bytes, body + 4));
      const int bits = Half(bytes, body + 14);
      if (encoding != 1 || bits != 16)
        return Fail(error, "expected 16-bit PCM, found encoding " + std::to_string(encoding) +
                               " of " + std::to_string(bits) + " bits");
      if (channels < 1 || channels > 2)
        return Fail(error, "expected 1 or 2 channels, found " + std::to_string(channels));
      if (rate < 1000 || rate > 192000)
        return Fail(error, "a rate of " + std::to_string(rate) + " samples a second");
      format_read = true;
    } else if (id == "data") {
      if (!format_read) return Fail(error, "the data chunk comes before the format chunk");
      WaveSound sound;
      sound.rate = rate;
      const std::size_t frame = 2 * static_cast<std::size_t>(channels);
      sound.samples.reserve(size / frame);
      // Takes whole frames only: a stereo chunk of 10 bytes gives two samples, and its last 2
      // bytes are dropped.
      for (std::size_t p = body; p + frame <= body + size; p += frame) {
        const int left = Sample(bytes, p);
        const int right = channels == 2 ? Sample(bytes, p + 2) : left;
        // The sum is an int, so two samples of 32767 do not overflow. The division rounds toward
        // zero: -3 and 0 give -1.
        sound.samples.push_back(static_cast<std::int16_t>((left + right) / 2));
      }
      return sound;
    }
    // Chunks are padded to an even length: a 5-byte body at 20 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  return Fail(error, format_read ? "no data chunk" : "no format chunk");
}

std::string EncodeWave(const WaveSound& sound) {
  const std::uint32_t data = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size counts what follows its own field: 36 header bytes and the samples, so 100
  // samples give 236.
  PutWord(out, 36 + data);
  out += "WAVEfmt ";
  PutWord(out, 16);
  PutHalf(out, 1);
  PutHalf(out, 1);
  PutWord(out, static_cast<std::uint32_t>(sound.rate));
  PutWord(out, static_cast<std::uint32_t>(sound.rate * 2));
  PutHalf(out, 2);
  PutHalf(out, 16);
  out += "data";
  PutWord(out, data);
  for (std::int16_t s : sound.samples) PutHalf(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace qm::engine
