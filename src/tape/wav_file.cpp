/*
 * Writes the header of a PCM WAV file and finds the samples in such a file. readWav walks the
 * chunk list, takes the sample form from the fmt chunk and returns at the first data chunk that
 * follows it. The result views the caller's bytes instead of copying them, so they must outlive
 * every use of WavAudio::sample and frames.
 */
#include "tape/wav_file.h"

#include <cstring>

#include "image/byte_reader.h"

namespace korvatex::tape {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeader = 8;  // four letters, a 32-bit size
constexpr std::size_t kRiffHeader = 12;  // "RIFF", size, "WAVE"

void putU32le(std::uint8_t* out, std::uint32_t value) {
  putU16le(out, value & 0xFFFF);
  putU16le(out + 2, value >> 16);
}

std::uint32_t u32le(const ByteReader& r, std::size_t offset) {
  return r.u16le(offset) | (static_cast<std::uint32_t>(r.u16le(offset + 2)) << 16);
}

bool tagAt(const ByteReader& r, std::size_t offset, const char (&tag)[5]) {
  for (std::size_t i = 0; i < 4; ++i)
    if (r.u8(offset + i) != static_cast<std::uint8_t>(tag[i])) return false;
  return offset + 4 <= r.size();
}

}  // namespace

std::vector<std::uint8_t> wavHeader(const AudioForm& form, std::uint32_t dataBytes) {
  std::vector<std::uint8_t> h(kWavHeaderSize, 0);
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(form.channels * (form.bits / 8));
  std::memcpy(&h[0], "RIFF", 4);
  // The RIFF size leaves out its own tag and size field: 1000 bytes of samples give 44 - 8 + 1000
  // = 1036.
  putU32le(&h[4], static_cast<std::uint32_t>(kWavHeaderSize - kChunkHeader) + dataBytes);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  putU32le(&h[16], 16);  // the fmt chunk's size
  putU16le(&h[20], kFormatPcm);
  putU16le(&h[22], form.channels);
  putU32le(&h[24], form.sampleRate);
  putU32le(&h[28], form.sampleRate * blockAlign);  // bytes per second
  putU16le(&h[32], blockAlign);
  putU16le(&h[34], form.bits);
  std::memcpy(&h[36], "data", 4);
  putU32le(&h[40], dataBytes);
  return h;
}

std::int32_t WavAudio::sample(std::size_t i) const {
  const ByteReader r(data);
  const std::size_t at = i * frameBytes;
  // Unsigned 8-bit samples rest at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
  if (form.bits == 8) return (static_cast<std::int32_t>(r.u8(at)) - 128) * 256;
  return static_cast<std::int16_t>(r.u16le(at));
}

std::optional<WavAudio> readWav(std::span<const std::uint8_t> file, WavFault& fault) {
  const ByteReader r(file);
  // fault is set ahead of the checks it names, so that an early return already carries its reason.
  fault = WavFault::NotWav;
  if (!tagAt(r, 0, "RIFF") || !tagAt(r, 8, "WAVE")) return std::nullopt;

  fault = WavFault::NotPcm;
  std::optional<WavAudio> audio;
  // Chunks follow one another, each padded to an even size; a size that
  // runs past the file ends the walk where the file ends.
  for (std::size_t at = kRiffHeader; at + kChunkHeader <= file.size();) {
    const std::uint32_t size = u32le(r, at + 4);
    const std::size_t body = at + kChunkHeader;
    if (tagAt(r, at, "fmt ")) {
      if (size < 16 || body + 16 > file.size()) return std::nullopt;
      // Only 16 bytes are known to be there; a sub-format past the file's end reads as zero and is
      // refused as not PCM.
      std::uint16_t format = r.u16le(body);
      // WAVE_FORMAT_EXTENSIBLE names the format in the first two bytes of
      // its sub-format GUID.
      if (format == kFormatExtensible && size >= 40) format = r.u16le(body + 24);
      if (format != kFormatPcm) return std::nullopt;
      WavAudio a;
      a.form.channels = r.u16le(body + 2);
      a.form.sampleRate = u32le(r, body + 4);
      a.form.bits = r.u16le(body + 14);
      a.frameBytes = r.u16le(body + 12);
      if (a.form.channels == 0) return std::nullopt;
      fault = WavFault::SampleBits;
      if (a.form.bits != 8 && a.form.bits != 16) return std::nullopt;
      // Ensures that a frame has room for a sample of each channel, and that frameBytes is at
      // least 1 for the divisions by it.
      if (a.frameBytes < static_cast<std::size_t>(a.form.channels) * (a.form.bits / 8)) return std::nullopt;
      fault = WavFault::SampleRate;
      if (a.form.sampleRate < kLowestReadRate || a.form.sampleRate > kHighestReadRate) return std::nullopt;
      audio = a;
    } else if (tagAt(r, at, "data")) {
      if (!audio) return std::nullopt;  // the format must come first
      const std::size_t available = file.size() - body;
      std::size_t length = size < available ? size : available;
      // Drops a partial last frame: 1003 bytes in 4-byte frames leave 1000.
      length -= length % audio->frameBytes;
      fault = WavFault::NoData;
      if (length == 0) return std::nullopt;
      audio->data = file.subspan(body, length);
      fault = WavFault::None;
      return audio;
    }
    at = body + size + (size & 1);
    if (at < body) break;  // a size that wraps
  }
  // A fmt chunk that passed has left SampleRate in fault, so the reason is chosen anew here.
  fault = audio ? WavFault::NoData : WavFault::NotPcm;
  return std::nullopt;
}

}  // namespace korvatex::tape
