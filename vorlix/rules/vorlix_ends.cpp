/*
 * Maps each way a run ends without a verse to its lines in vorlix_texts.h. DefectEnd values map
 * one to one, and the handler's five error codes have explanations. firstLineShownFor chooses
 * between that explanation and the library report's message.
 */
#include "vorlix_ends.h"

#include "versecore/run_error.h"
#include "vorlix_texts.h"

namespace vorlix {

namespace errors = versecore::errors;

MessageLines messageOf(DefectEnd end) {
  switch (end) {
    case DefectEnd::kBadSignature: return kBadSignatureMessage;
    case DefectEnd::kBadColor: return kBadColorMessage;
    case DefectEnd::kBadCount: return kBadCountMessage;
    case DefectEnd::kEndWhileSkipping: return kEndWhileSkippingMessage;
    case DefectEnd::kEndWhileShowing: return kEndWhileShowingMessage;
  }
  // The switch returns for every DefectEnd value, so control never gets here.
  __builtin_unreachable();  // every end is a case above
}

// Codes not listed here give nullopt, and the handler then raises them again.
std::optional<MessageLines> explanationOf(versecore::ErrorCode code) {
  switch (code) {
    case errors::kInputPastEndOfFile: return kInputPastEndMessage;
    case errors::kBadFileName: return kBadFileNameMessage;
    case errors::kPathNotFound: return kPathNotFoundMessage;
    case errors::kFileNotFound: return kFileNotFoundMessage;
    case errors::kOverflow: return kOverflowMessage;
    default: return std::nullopt;
  }
}

// For example, kFileNotFound gives its explanation's first line, and an unlisted code falls back
// to versecore::reportMessageFor.
std::string_view firstLineShownFor(versecore::ErrorCode code) {
  if (const std::optional<MessageLines> explanation = explanationOf(code)) return explanation->front();
  return versecore::reportMessageFor(code);
}

}  // namespace vorlix
