#include "tape/signal_edges.h"

#include <cmath>

#include "tape/tape_timing.h"

namespace korvatex::tape {
namespace {

// The middle's time constant, about 20 ms: long against a wave of either
// format (under 1 ms), short against the drift of a tape deck.
constexpr double kMiddleSeconds = 0.02;
// The hysteresis never falls below this, in 16-bit steps, so that the
// dither of a quiet recording makes no edges.
constexpr double kLeastHysteresis = 64;

// The tracker of the middle, as one pole.
class Middle {
 public:
  explicit Middle(std::uint32_t rate) : weight_(1.0 / (kMiddleSeconds * rate)) {}
  double follow(double x) {
    middle_ += (x - middle_) * weight_;
    return x - middle_;
  }

 private:
  double weight_;
  double middle_ = 0;
};

double hysteresisOf(const WavAudio& audio) {
  Middle middle(audio.form.sampleRate);
  double sum = 0;
  const std::size_t n = audio.frames();
  for (std::size_t i = 0; i < n; ++i) sum += std::fabs(middle.follow(audio.sample(i)));
  const double h = n ? 0.25 * sum / static_cast<double>(n) : 0;
  return h > kLeastHysteresis ? h : kLeastHysteresis;
}

}  // namespace

SignalEdges findEdges(const WavAudio& audio) {
  SignalEdges edges;
  const double h = hysteresisOf(audio);
  const double tPerSample = static_cast<double>(kClockHz) / audio.form.sampleRate;
  Middle middle(audio.form.sampleRate);
  enum class State { Unknown, Low, High } state = State::Unknown;
  double previous = 0;
  double crossing = 0;  // in samples
  const std::size_t n = audio.frames();
  for (std::size_t i = 0; i < n; ++i) {
    const double y = middle.follow(audio.sample(i));
    if (i > 0 && ((previous <= 0 && y > 0) || (previous >= 0 && y < 0)))
      crossing = static_cast<double>(i - 1) + previous / (previous - y);
    previous = y;
    if (y > h && state != State::High) {
      if (state == State::Low) edges.times.push_back(crossing * tPerSample);
      if (edges.times.size() == 1) edges.firstRising = true;
      state = State::High;
    } else if (y < -h && state != State::Low) {
      if (state == State::High) edges.times.push_back(crossing * tPerSample);
      if (edges.times.size() == 1) edges.firstRising = false;
      state = State::Low;
    }
  }
  return edges;
}

}  // namespace korvatex::tape
