/*
 * Turns a user's references into verse-file verses. quoteReferences has the VerseSource look them
 * up and turns any lookup fault into a refusal through refusalFor. For each passage it converts
 * every text line to normal form C and code page 437, gathers what was transliterated or had no
 * form, wraps the line, and ends the verse with the reference line. The first refusal returns at
 * once, keeping the verses and warnings gathered before it.
 */
#include "verse_quote.h"

#include <algorithm>

#include "book_suggestions.h"
#include "code_page.h"
#include "unicode_form.h"
#include "passage_reference.h"
#include "passage_text.h"

namespace vqt {
namespace {

// Example: abbreviation "KJV" and name "engKJV2006eb" give "KJV (engKJV2006eb)"; when the two are
// equal, only the name is shown.
std::string moduleNamed(const BibleModule& bible) {
  return bible.abbreviation == bible.name ? bible.name : bible.abbreviation + " (" + bible.name + ")";
}

// Joins with ", " except before the last item, which gets `joiner`: {"A","B","C"} with " or "
// gives "A, B or C". One item stands alone, and none gives "".
std::string quotedList(const std::vector<std::string>& items, std::string_view joiner) {
  std::string out;
  for (std::size_t k = 0; k < items.size(); ++k) {
    out += (k == 0 ? "" : k + 1 == items.size() ? std::string(joiner) : ", ") + items[k];
  }
  return out;
}

// kNone yields "", but quoteReferences checks the fault before calling, so it never reaches that
// case.
std::string refusalFor(const Lookup& lookup, const BibleModule& bible) {
  const std::string module = moduleNamed(bible);
  switch (lookup.fault) {
    case LookupFault::kUnknownBook: {
      const std::string book = writtenBook(lookup.piece);
      // Suggestions compare the book as writtenBook renders it against the lookup's bookNames.
      // With none, the message shows examples of how books are written instead.
      const std::vector<std::string> near = nearestBooks(book, lookup.bookNames);
      std::string message = "'" + lookup.piece + "': no book '" + book + "' in " + module;
      if (!near.empty()) return message + "; did you mean " + quotedList(near, " or ") + "?";
      return message + " (books are written as in \"John 3:16\", \"1 Samuel 3:10\" or \"Ps 23\")";
    }
    case LookupFault::kNoBook:
      return "'" + lookup.piece + "' names no book (write it as in \"Psalms 23:1\")";
    case LookupFault::kOutOfRange:
      return lookup.piece + " is not in " + module + ": its versification has no such chapter or verse";
    case LookupFault::kBackwards:
      return lookup.piece + ": the range runs backwards";
    case LookupFault::kWholeBook:
      return "'" + lookup.piece + "' is a whole book; give a chapter or verses (\"John 3\", \"John 3:16-18\")";
    case LookupFault::kNone: break;
  }
  return "";
}

// Typographic punctuation whose ASCII stand-in changes nothing a reader
// notices (quotes, dashes, the ellipsis, special spaces): not worth a warning.
bool isTypographic(std::string_view character) {
  static const std::vector<std::string_view> marks = {
      "\u2018", "\u2019", "\u201A", "\u201B", "\u201C", "\u201D", "\u201E", "\u201F", "\u2010", "\u2011",
      "\u2012", "\u2013", "\u2014", "\u2015", "\u2026", "\u2032", "\u2033", "\u00A0", "\u2009", "\u200A", "\u202F"};
  // Matches only whole characters, exactly as the conversion reports them in `character`.
  return std::find(marks.begin(), marks.end(), character) != marks.end();
}

}  // namespace

Quotes quoteReferences(VerseSource& source, const QuoteRequest& request, std::string_view references) {
  Quotes quotes;
  const Lookup lookup = source.lookUp(request.bible.name, references, request.language);
  if (lookup.fault != LookupFault::kNone) {
    quotes.refusal = refusalFor(lookup, request.bible);
    return quotes;
  }
  // A lookup with no fault and no passages would otherwise give neither a verse nor a refusal.
  if (lookup.passages.empty()) {
    quotes.refusal = "'" + std::string(references) + "' names no verse";
    return quotes;
  }
  // With the default Bible the reference line carries no abbreviation; any other Bible is named on
  // it.
  const std::string abbreviation = request.defaultBible ? "" : request.bible.abbreviation;
  for (const Passage& passage : lookup.passages) {
    const std::string reference = shownReference(passage, abbreviation);
    const PassageText text = passageText(passage);
    if (text.lines.empty()) {
      quotes.refusal = passageReference(passage) + ": " + moduleNamed(request.bible) + " holds no text for it";
      return quotes;
    }
    // Verses without text are left out with a warning; only a passage with no lines at all is
    // refused.
    for (const std::string& empty : text.emptyVerses) {
      quotes.warnings.push_back(reference + ": no text for " + empty + " in this Bible; left out");
    }
    // Both lists are per passage and hold each entry once, so a character repeated over many lines
    // is reported once. Typographic punctuation is transliterated without a warning.
    std::vector<std::string> shownAs;
    std::vector<std::string> untranslatable;
    VerseLines lines;
    for (const std::string& line : text.lines) {
      const CodePageText converted = utf8ToCodePage(toNormalFormC(line));
      for (const Transliteration& t : converted.transliterated) {
        const std::string pair = t.character + " shown as " + t.shownAs;
        if (!isTypographic(t.character) && std::find(shownAs.begin(), shownAs.end(), pair) == shownAs.end()) {
          shownAs.push_back(pair);
        }
      }
      for (const std::string& c : converted.untranslatable) {
        if (std::find(untranslatable.begin(), untranslatable.end(), c) == untranslatable.end()) untranslatable.push_back(c);
      }
      // Each text line is wrapped by itself, so each begins a new verse line. A word wider than
      // kVerseColumns refuses the whole request.
      const std::optional<VerseLines> wrapped = wrapWords(converted.bytes);
      if (!wrapped) {
        quotes.refusal = reference + ": a word is wider than " + std::to_string(kVerseColumns) + " columns";
        return quotes;
      }
      lines.insert(lines.end(), wrapped->begin(), wrapped->end());
    }
    // Checked only after every line is converted. Without --force, the missing forms refuse; with
    // it, they stay as "?" and only warn.
    if (!untranslatable.empty()) {
      const std::string listed = reference + ": no code page 437 form for " + quotedList(untranslatable, ", ");
      if (!request.force) {
        quotes.refusal = listed + "; --force writes '?' for them";
        return quotes;
      }
      quotes.warnings.push_back(listed + "; written as '?'");
    }
    if (!shownAs.empty()) quotes.warnings.push_back(reference + ": not in code page 437: " + quotedList(shownAs, ", "));
    // The reference line is converted the same way but is not wrapped, and its missing or
    // transliterated characters are not reported.
    const std::string referenceLine = utf8ToCodePage(toNormalFormC(reference)).bytes;
    lines.push_back(std::string(kReferencePrefix) + referenceLine);
    quotes.verses.push_back(std::move(lines));
  }
  return quotes;
}

}  // namespace vqt
