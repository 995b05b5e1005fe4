// WAV files of PCM audio: the header this program writes, and the parts of
// one it reads, taken apart with bounded reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvatex::tape {

// The form of the samples.
struct AudioForm {
  std::uint32_t sampleRate = 44100;
  std::uint16_t bits = 8;  // 8 (unsigned) or 16 (signed, little-endian)
  std::uint16_t channels = 1;
};

inline constexpr std::size_t kWavHeaderSize = 44;

// The 44-byte header of a PCM WAV file holding dataBytes bytes of samples.
std::vector<std::uint8_t> wavHeader(const AudioForm& form, std::uint32_t dataBytes);

// The rates the reader takes, from a recording made at 11,025 Hz on.
inline constexpr std::uint32_t kLowestReadRate = 11025;
inline constexpr std::uint32_t kHighestReadRate = 48000;

enum class WavFault : std::uint8_t {
  None,
  NotWav,      // no RIFF/WAVE signature
  NotPcm,      // a format other than integer PCM, or no fmt chunk
  SampleBits,  // neither 8 nor 16 bits
  SampleRate,  // outside kLowestReadRate..kHighestReadRate
  NoData,      // no data chunk, or one without a whole sample
};

// A WAV file's samples: the data chunk (cut to whole frames and to what the
// file holds) and their form. Of several channels only the first (the left)
// is read.
struct WavAudio {
  AudioForm form;
  std::size_t frameBytes = 1;  // bytes of one sample of every channel
  std::span<const std::uint8_t> data;

  std::size_t frames() const { return data.size() / frameBytes; }
  // The first channel's sample of frame i, scaled to 16 bits.
  std::int32_t sample(std::size_t i) const;
};

std::optional<WavAudio> readWav(std::span<const std::uint8_t> file, WavFault& fault);

}  // namespace korvatex::tape
