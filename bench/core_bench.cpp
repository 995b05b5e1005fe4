// In-process benchmarks of the conversion engine on inputs as large as a
// file can be. Every operation reports bytes per second; a memcpy of the same
// bytes runs beside it, and the summary after the run prints how many times
// the memcpy's time each operation takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_inputs.h"
#include "bench/generated_programs.h"
#include "check/findings.h"
#include "convert/ac1_tokenizer.h"
#include "convert/listing_reading.h"
#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "program/pane_listing.h"
#include "views/hex_dump.h"
#include "views/keyword_spacing.h"
#include "views/listing_view.h"

namespace korvatex::bench {
namespace {

constexpr char kMemcpy[] = "Memcpy";

struct Inputs {
  std::vector<ImageInput> tokenised;    // the largest GS sample, the generated image
  std::vector<ImageInput> converted;    // the same programs converted into AC1-BASIC images
  std::vector<ImageInput> listingText;  // the converted programs' listing text, as loaded files
  ImageInput listingFile;               // the spaced listing, as a loaded file
  ListingInput rawListing;              // as typed: the spacing pass has work
  ListingInput spacedListing;           // the same lines with their keywords apart
};

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

ListingInput listingInput(std::string name, const std::string& text) {
  const ImageInput file = imageInput(name, bytesOf(text));
  return {std::move(name), buildListing(file.image, file.detection).lines, text.size()};
}

Inputs makeInputs() {
  Inputs in;
  if (std::optional<ImageInput> sample = largestGsSample())
    in.tokenised.push_back(std::move(*sample));
  else
    std::printf("No GS-Basic sample file found (KORVATEX_SAMPLES): the sample benchmarks are skipped.\n");
  in.tokenised.push_back(imageInput("gs_image_64k", gsTokenizedImage(kInputBytes)));
  for (const ImageInput& gs : in.tokenised) {
    OutputImage output;
    convertTokens(gs.image, gs.detection, output);
    const std::vector<std::uint8_t> program(output.bytes.begin(), output.bytes.begin() + output.byteCount);
    in.converted.push_back(imageInput(gs.name + "_ac1", program));
    std::string text;
    for (const std::string& line :
         buildListing(in.converted.back().image, in.converted.back().detection, ListingText::Utf8).lines)
      text += line + "\r\n";
    // A file holds at most 64 KB; the listing of a full image is longer.
    text.resize(std::min(text.size(), kInputBytes));
    text.resize(text.rfind("\r\n") + 2);
    in.listingText.push_back(imageInput(gs.name + "_ac1_text", bytesOf(text)));
  }
  const std::string spaced = gsListingText(kInputBytes, true);
  in.listingFile = imageInput("listing_64k", bytesOf(spaced));
  in.spacedListing = listingInput("listing_64k", spaced);
  in.rawListing = listingInput("raw_listing_64k", gsListingText(kInputBytes, false));
  return in;
}

void registerMemcpy(const std::string& input, std::size_t bytes) {
  const auto copy = [bytes](benchmark::State& state) {
    // Source and destination half a page apart: a destination a few bytes
    // behind a 4 KiB boundary of the source slows some CPUs' copies tenfold.
    constexpr std::size_t kPage = 4096;
    const std::size_t distance = (bytes + kPage - 1) / kPage * kPage + kPage / 2;
    std::vector<char> buffer(distance + bytes, 'x');
    const char* from = buffer.data();
    char* to = buffer.data() + distance;
    for (auto _ : state) {
      std::memcpy(to, from, bytes);
      benchmark::DoNotOptimize(to);
      benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  };
  benchmark::RegisterBenchmark((std::string(kMemcpy) + "/" + input).c_str(), copy);
}

template <typename Operation>
void registerImageBenchmark(const char* operation, const ImageInput& input, Operation op) {
  benchmark::RegisterBenchmark(
      (std::string(operation) + "/" + input.name).c_str(), [&input, op](benchmark::State& state) {
        for (auto _ : state) op(input);
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * input.image.size);
      });
}

void registerAll(const Inputs& in) {
  std::map<std::string, std::size_t> memcpyInputs;
  for (const ImageInput& input : in.tokenised) {
    registerImageBenchmark("Detect", input,
                           [](const ImageInput& i) { benchmark::DoNotOptimize(detectSourceKind(i.image)); });
    registerImageBenchmark("TokenConverter", input, [](const ImageInput& i) {
      static OutputImage output;
      benchmark::DoNotOptimize(convertTokens(i.image, i.detection, output));
      benchmark::ClobberMemory();
    });
    registerImageBenchmark("TokenConverterWithFindings", input, [](const ImageInput& i) {
      static OutputImage output;
      FindingCollector findings;
      benchmark::DoNotOptimize(convertTokens(i.image, i.detection, output, &findings));
      benchmark::DoNotOptimize(findings.take());
    });
    registerImageBenchmark("ListingRecordWalk", input, [](const ImageInput& i) {
      benchmark::DoNotOptimize(buildListing(i.image, i.detection));
    });
    registerImageBenchmark("HexDump", input, [](const ImageInput& i) {
      benchmark::DoNotOptimize(buildHexDump(i.image, i.detection));
    });
    registerImageBenchmark("ListingText", input, [](const ImageInput& i) {
      benchmark::DoNotOptimize(buildListing(i.image, i.detection, ListingText::Utf8));
    });
    memcpyInputs[input.name] = input.image.size;
  }
  // The AC1-BASIC listing text checks each line against the tokenizer.
  for (const ImageInput& input : in.converted) {
    registerImageBenchmark("ListingText", input, [](const ImageInput& i) {
      benchmark::DoNotOptimize(buildListing(i.image, i.detection, ListingText::Utf8));
    });
    memcpyInputs[input.name] = input.image.size;
  }
  // Reading listing text back: the decoding, then the AC1-BASIC 6 tokenizer.
  for (const ImageInput& input : in.listingText) {
    registerImageBenchmark("TextDecode", input, [](const ImageInput& i) {
      benchmark::DoNotOptimize(buildListing(i.image, i.detection));
    });
    benchmark::RegisterBenchmark(("Ac1Tokenizer/" + input.name).c_str(), [&input](benchmark::State& state) {
      const Listing listing = buildListing(input.image, input.detection);
      OutputImage output;
      for (auto _ : state) {
        benchmark::DoNotOptimize(writeReading(
            readListing(listing.lines, listing.literal, TextDialect::Ac1, true), TextDialect::Ac1, output));
        benchmark::ClobberMemory();
      }
      state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * input.image.size);
    });
    memcpyInputs[input.name] = input.image.size;
  }

  // The text test reads the whole file: the slowest way to be detected.
  registerImageBenchmark("Detect", in.listingFile,
                         [](const ImageInput& i) { benchmark::DoNotOptimize(detectSourceKind(i.image)); });
  registerImageBenchmark("TextSplit", in.listingFile, [](const ImageInput& i) {
    benchmark::DoNotOptimize(buildListing(i.image, i.detection));
  });
  memcpyInputs[in.listingFile.name] = in.listingFile.image.size;

  const ListingInput& raw = in.rawListing;
  benchmark::RegisterBenchmark(("SpacingPass/" + raw.name).c_str(), [&raw](benchmark::State& state) {
    for (auto _ : state) {
      state.PauseTiming();
      std::vector<std::string> lines = raw.lines;  // the pass edits its lines
      state.ResumeTiming();
      benchmark::DoNotOptimize(spaceKeywords(lines));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw.bytes));
  });
  memcpyInputs[raw.name] = raw.bytes;

  // GS-Basic text as it is read: spaced, and run together as typed.
  for (const ListingInput* listing : {&in.spacedListing, &in.rawListing}) {
    benchmark::RegisterBenchmark(
        ("AsciiTokenizer/" + listing->name).c_str(), [listing](benchmark::State& state) {
          OutputImage output;
          for (auto _ : state) {
            benchmark::DoNotOptimize(writeReading(readListing(listing->lines, {}, TextDialect::Gs, true),
                                                  TextDialect::Gs, output));
            benchmark::ClobberMemory();
          }
          state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * listing->bytes));
        });
  }

  for (const auto& [name, bytes] : memcpyInputs) registerMemcpy(name, bytes);
}

// Shows the runs as usual and keeps each one's rate for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      const auto rate = run.counters.find("bytes_per_second");
      if (run.error_occurred || rate == run.counters.end()) continue;
      rates_[run.run_name.function_name] = rate->second.value;
    }
  }

  void printSummary() const {
    std::printf("\nEach operation against a memcpy of the same bytes in this run\n");
    std::printf("%-44s %12s %14s %12s\n", "operation/input", "MB/s", "memcpy MB/s", "x memcpy");
    for (const auto& [name, rate] : rates_) {
      const std::size_t slash = name.find('/');
      if (name.compare(0, slash, kMemcpy) == 0) continue;
      const auto floor = rates_.find(std::string(kMemcpy) + name.substr(slash));
      if (floor == rates_.end() || rate <= 0) continue;
      std::printf("%-44s %12.1f %14.1f %12.1f\n", name.c_str(), rate / 1e6, floor->second / 1e6,
                  floor->second / rate);
    }
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace
}  // namespace korvatex::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const korvatex::bench::Inputs inputs = korvatex::bench::makeInputs();
  korvatex::bench::registerAll(inputs);
  korvatex::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printSummary();
  benchmark::Shutdown();
  return 0;
}
