/*
 * Words the results that detectSourceKind left in a Detection; no test is run again here. Each
 * test's tried or stop field decides whether it gets a line, and the lines keep the order GS walk,
 * AC1 walk, dump signature, text.
 */
#include "image/detection_report.h"

#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

std::string walkFailure(const char* lead, const LinkWalk& walk) {
  std::string line = lead;
  // records counts the links already followed, so the failing record is the next: a bad first link
  // leaves 0 and is reported as record 1.
  line += text::kWhyRecord + std::to_string(walk.records + 1);
  if (walk.stop == LinkWalk::Stop::EndNotBehindLine)
    return line + text::kWhyAtOffset + toHex(static_cast<std::uint32_t>(walk.offset), 4) +
           text::kWhyEndNotBehindLine;
  line += text::kWhyLink + toHex(walk.link, 4) + text::kWhyAtOffset +
          toHex(static_cast<std::uint32_t>(walk.offset), 4);
  switch (walk.stop) {
    case LinkWalk::Stop::LinkBeforeCode:
      return line + text::kWhyLinkBeforeCode;
    case LinkWalk::Stop::LinkPastFile:
      return line + text::kWhyLinkPastFile;
    case LinkWalk::Stop::Circle:
      return line + text::kWhyCircle;
    default:
      return line;
  }
}

}  // namespace

std::vector<std::string> detectionFailures(const Detection& d) {
  if (d.sourceKind != SourceKind::None) return {};
  // Detection returns at a foreign header before any walk, so there are no test results to list.
  if (d.foreignHeader) return {text::kWhyForeignHeader};
  std::vector<std::string> lines;
  if (d.gsWalk.stop != LinkWalk::Stop::NotTried) lines.push_back(walkFailure(text::kWhyGsWalk, d.gsWalk));
  if (d.ac1Walk.stop != LinkWalk::Stop::NotTried) lines.push_back(walkFailure(text::kWhyAc1Walk, d.ac1Walk));
  if (d.dump.tried)
    lines.push_back(text::kWhyDump + toHex(static_cast<std::uint32_t>(d.dump.offset), 4) +
                    text::kWhyDumpHolds + toHex(d.dump.found, 2));
  // A plain text would have been given a kind, so a tried text here is either empty or holds a
  // zero byte at zeroOffset.
  if (d.text.tried)
    lines.push_back(d.text.empty
                        ? std::string(text::kWhyTextEmpty)
                        : text::kWhyTextZero + toHex(static_cast<std::uint32_t>(d.text.zeroOffset), 4));
  return lines;
}

const char* notRecognisedMessage(const Detection& d) {
  return !d.foreignHeader && d.text.tried && d.text.empty ? text::kFileEmpty : text::kNotRecognised;
}

}  // namespace korvatex
