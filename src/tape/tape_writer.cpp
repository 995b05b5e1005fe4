/*
 * Renders a program to WAV in two stages: the format's signal as edge intervals, then those
 * intervals as runs of equal samples between two stretches of quiet. Sample positions come from
 * the running time in T, not from each interval alone. The header is filled in last, because it
 * needs the size of the rendered data.
 */
#include "tape/tape_writer.h"

#include <algorithm>

#include "image/byte_reader.h"
#include "tape/tape_timing.h"

namespace korvatex::tape {
namespace {

// 8-bit samples are unsigned around 128, 16-bit ones signed around 0; 96 of 128 and 24576 of 32768
// are the same level.
constexpr std::uint8_t kHigh8 = 128 + 96, kLow8 = 128 - 96, kQuiet8 = 128;
constexpr std::int16_t kHigh16 = 24576, kLow16 = -24576;

// Appends samples of one level, as bytes of the form.
class SampleSink {
 public:
  SampleSink(std::vector<std::uint8_t>& out, std::uint16_t bits) : out_(out), bits_(bits) {}

  enum class Level { Low, Quiet, High };

  void fill(Level level, std::size_t count) {
    if (bits_ == 8) {
      const std::uint8_t v = level == Level::High ? kHigh8 : level == Level::Low ? kLow8 : kQuiet8;
      out_.insert(out_.end(), count, v);
      return;
    }
    const std::int16_t v = level == Level::High ? kHigh16 : level == Level::Low ? kLow16 : 0;
    std::uint8_t pair[2];
    putU16le(pair, static_cast<std::uint16_t>(v));
    const std::size_t at = out_.size();
    out_.resize(at + 2 * count);
    for (std::size_t i = 0; i < count; ++i)
      std::copy(pair, pair + 2, out_.begin() + static_cast<std::ptrdiff_t>(at + 2 * i));
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint16_t bits_;
};

}  // namespace

void renderSignal(const EdgeIntervals& signal, const AudioForm& form, std::vector<std::uint8_t>& out) {
  // 64 bits, because the time in T multiplied by the sample rate soon outgrows 32.
  std::uint64_t totalT = 0;
  for (std::uint32_t length : signal.lengths) totalT += length;
  const std::size_t quiet = static_cast<std::size_t>(form.sampleRate) * kQuietMs / 1000;
  const std::size_t signalSamples =
      static_cast<std::size_t>((totalT * form.sampleRate + kClockHz / 2) / kClockHz);
  out.reserve(out.size() + (2 * quiet + signalSamples) * (form.bits / 8));
  SampleSink sink(out, form.bits);

  sink.fill(SampleSink::Level::Quiet, quiet);
  bool high = signal.firstHigh;
  std::uint64_t t = 0;      // the exact time of the edge behind the interval, in T
  std::size_t written = 0;  // samples of the signal so far
  for (std::uint32_t length : signal.lengths) {
    t += length;
    // Adding half the clock rounds to the nearest sample. At 44,100 Hz edges at 673 and 1349 T
    // fall on samples 15 and 30, so both half-waves get 15 samples.
    const std::size_t edge = static_cast<std::size_t>((t * form.sampleRate + kClockHz / 2) / kClockHz);
    sink.fill(high ? SampleSink::Level::High : SampleSink::Level::Low, edge - written);
    written = edge;
    high = !high;
  }
  sink.fill(SampleSink::Level::Quiet, quiet);
}

std::vector<std::uint8_t> tapeWavFile(const TapeProgram& program, TapeFormat format, const AudioForm& form) {
  // Room for the header, so that renderSignal appends the samples directly behind it.
  std::vector<std::uint8_t> file(kWavHeaderSize);
  renderSignal(tapeSignal(program, format), form, file);
  const std::vector<std::uint8_t> header =
      wavHeader(form, static_cast<std::uint32_t>(file.size() - kWavHeaderSize));
  std::copy(header.begin(), header.end(), file.begin());
  return file;
}

}  // namespace korvatex::tape
