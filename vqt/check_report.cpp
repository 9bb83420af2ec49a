/*
 * Builds check's summary line from a report. It gives the verse count, then the declared count or
 * a fixed text when there is none. After that comes either the ok text or the error and warning
 * counts, each singular or plural.
 */
#include "check_report.h"

#include "vqt_texts.h"

namespace vqt {

std::string summaryLine(const CheckReport& report) {
  std::string out = std::to_string(report.verseCount) +
                    std::string(report.verseCount == 1 ? texts::kSummaryVerse : texts::kSummaryVerses);
  out += report.declaredCount ? std::to_string(*report.declaredCount) : std::string(texts::kSummaryNothing);
  const int errors = report.errors();
  const int warnings = report.warnings();
  if (errors == 0 && warnings == 0) return out + std::string(texts::kSummaryOk);
  out += ": ";
  if (errors > 0) out += std::to_string(errors) + (errors == 1 ? " error" : " errors");
  // Both kinds present gives "2 errors, 1 warning".
  if (errors > 0 && warnings > 0) out += ", ";
  if (warnings > 0) out += std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
  return out;
}

}  // namespace vqt
