/*
 * Chooses a Bible module from the installed list, by a wanted name or, with none given, the
 * default. Names are matched without regard to case, and module names are checked across the whole
 * list before any abbreviation. On failure, the installed list is written into `error`.
 * bibleListing prints the same list in padded columns and marks the default.
 */
#include "bible_choice.h"

#include <algorithm>
#include <cctype>

namespace vqt {
namespace {

constexpr std::string_view kInstallHint = "install one with SWORD's module manager or 'apt-get install sword-text-kjv'";

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes must match first. Each byte goes through unsigned char so that bytes above 127 never
  // reach tolower as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Joins abbreviations with commas, adding a name in parentheses when it differs. For example,
// abbreviations AB and CD with names AB and CDX give "AB, CD (CDX)".
std::string installedList(const std::vector<BibleModule>& bibles) {
  std::string list;
  for (const BibleModule& bible : bibles) {
    list += (list.empty() ? "" : ", ") + bible.abbreviation;
    if (bible.abbreviation != bible.name) list += " (" + bible.name + ")";
  }
  return list;
}

}  // namespace

bool isDefaultBible(const BibleModule& bible) {
  return sameIgnoringCase(bible.abbreviation, kDefaultBible) || sameIgnoringCase(bible.name, kDefaultBible);
}

std::optional<BibleModule> chooseBible(const std::vector<BibleModule>& bibles, const std::optional<std::string>& wanted,
                                       std::string& error) {
  if (bibles.empty()) {
    error = "no Bible is installed; " + std::string(kInstallHint);
    return std::nullopt;
  }
  // A module's own name first: two modules may share an abbreviation.
  for (const auto& matches : {+[](const BibleModule& b, std::string_view w) { return sameIgnoringCase(b.name, w); },
                              +[](const BibleModule& b, std::string_view w) { return sameIgnoringCase(b.abbreviation, w); }}) {
    for (const BibleModule& bible : bibles) {
      // Without a wanted name, both passes test isDefaultBible, so the first default module in
      // list order wins.
      if (wanted ? matches(bible, *wanted) : isDefaultBible(bible)) return bible;
    }
  }
  // Reached only when nothing matched. `error` is set on every failure and left untouched on
  // success.
  if (wanted) {
    error = "no installed Bible is called '" + *wanted + "'; installed: " + installedList(bibles) + " (see 'vqt bibles')";
  } else {
    error = "the default Bible, " + std::string(kDefaultBible) + ", is not installed; choose one with --bible: " +
            installedList(bibles) + ", or " + std::string(kInstallHint);
  }
  return std::nullopt;
}

std::string bibleListing(const std::vector<BibleModule>& bibles) {
  std::size_t abbreviationWidth = 0;
  std::size_t nameWidth = 0;
  std::size_t languageWidth = 0;
  for (const BibleModule& bible : bibles) {
    abbreviationWidth = std::max(abbreviationWidth, bible.abbreviation.size());
    nameWidth = std::max(nameWidth, bible.name.size());
    languageWidth = std::max(languageWidth, bible.language.size());
  }
  std::string out;
  for (const BibleModule& bible : bibles) {
    // Each column is padded to its widest entry plus two blanks. With abbreviations AB and ABCD
    // the width is 4, so AB gets 4 blanks and ABCD gets 2. An empty list gives an empty string.
    std::string line = bible.abbreviation + std::string(abbreviationWidth - bible.abbreviation.size() + 2, ' ') +
                       bible.name + std::string(nameWidth - bible.name.size() + 2, ' ') + bible.language +
                       std::string(languageWidth - bible.language.size() + 2, ' ') + bible.description;
    if (isDefaultBible(bible)) line += " (default)";
    out += line + "\n";
  }
  return out;
}

}  // namespace vqt
