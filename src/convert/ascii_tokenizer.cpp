/*
 * Converts a listing in two steps for both dialects: readListing takes in all the lines, then
 * writeReading makes the image from that reading. The two public functions only choose the dialect
 * and what is passed along.
 */
#include "convert/ascii_tokenizer.h"

namespace korvatex {
namespace {

ConvertResult tokenizeAsStored(std::span<const std::string> lines, std::span<const std::vector<bool>> literal,
                               TextDialect dialect, OutputImage& output, ConversionObserver* observer,
                               std::vector<std::size_t>* unordered) {
  const ListingReading reading = readListing(lines, literal, dialect, true);
  const ConvertResult result = writeReading(reading, dialect, output, observer);
  // Appended behind what the caller's vector already holds. After a failure the vector is left as
  // it was.
  if (unordered && result.ok())
    unordered->insert(unordered->end(), reading.unordered.begin(), reading.unordered.end());
  return result;
}

}  // namespace

ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output,
                              const GsListingInput& input) {
  return tokenizeAsStored(lines, input.literal, TextDialect::Gs, output, input.observer, input.unordered);
}

ConvertResult tokenizeAc1Listing(std::span<const std::string> lines,
                                 std::span<const std::vector<bool>> literal, OutputImage& output,
                                 std::vector<std::size_t>* unordered) {
  // No observer here, since its reports are about GS tokens.
  return tokenizeAsStored(lines, literal, TextDialect::Ac1, output, nullptr, unordered);
}

}  // namespace korvatex
