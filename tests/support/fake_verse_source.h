// A verse source from a table, for tests that need no installed Bible: each
// module answers the references it was given, exactly as written, with a
// prepared lookup; any other references name no book of it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "verse_source.h"

namespace testsupport {

class FakeVerseSource final : public vqt::VerseSource {
 public:
  std::vector<vqt::BibleModule> modules;
  std::map<std::string, std::map<std::string, vqt::Lookup>> answers;  // module -> references -> lookup
  std::vector<std::string> languagesAsked;
  int lookups = 0;

  std::vector<vqt::BibleModule> bibles() override { return modules; }

  vqt::Lookup lookUp(const std::string& module, std::string_view references, const std::string& language) override {
    ++lookups;
    languagesAsked.push_back(language);
    const auto& table = answers[module];
    const auto found = table.find(std::string(references));
    if (found != table.end()) return found->second;
    vqt::Lookup unknown;
    unknown.fault = vqt::LookupFault::kUnknownBook;
    unknown.piece = std::string(references);
    unknown.bookNames = {"Genesis", "John", "1 John", "Revelation", "Psalms"};
    return unknown;
  }

  // One passage of one verse with `text`.
  static vqt::Lookup verse(const std::string& book, int chapter, int verse, const std::string& text) {
    vqt::Passage passage;
    passage.book = book;
    passage.chapter = passage.lastChapter = chapter;
    passage.firstVerse = passage.lastVerse = verse;
    passage.verses.push_back({book + " " + std::to_string(chapter) + ":" + std::to_string(verse), text});
    vqt::Lookup lookup;
    lookup.passages.push_back(passage);
    return lookup;
  }

  static vqt::Lookup fault(vqt::LookupFault kind, const std::string& piece) {
    vqt::Lookup lookup;
    lookup.fault = kind;
    lookup.piece = piece;
    return lookup;
  }
};

inline vqt::BibleModule bible(const std::string& abbreviation, const std::string& name, const std::string& language,
                              const std::string& description) {
  return {name, abbreviation, language, description};
}

}  // namespace testsupport
