#include "host/sword/sword_verse_source.h"

#include <listkey.h>
#include <localemgr.h>
#include <markupfiltmgr.h>
#include <swlocale.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vqt {
namespace {

const std::string kBibleType = sword::SWMgr::MODTYPE_BIBLES;

std::string entry(const sword::SWModule& module, const char* key) {
  const char* value = module.getConfigEntry(key);
  return value != nullptr ? value : "";
}

bool hasLocale(const std::string& name) {
  // getLocale() answers every unknown name with the default locale.
  for (const sword::SWBuf& available : sword::LocaleMgr::getSystemLocaleMgr()->getAvailableLocales()) {
    if (name == available.c_str()) return true;
  }
  return false;
}

// The locale SWORD reads and writes book names in for `language` ("es_ES.UTF-8",
// "pt_BR", "es"): the most precise one SWORD has, else English.
std::string swordLocaleFor(const std::string& language) {
  const std::string full = language.substr(0, language.find_first_of(".@"));
  const std::string base = full.substr(0, full.find('_'));
  if (base != "en" && base != "C" && base != "POSIX" && !base.empty()) {
    for (const std::string& candidate : {full, base}) {
      if (hasLocale(candidate)) return candidate;
    }
  }
  const std::string english(kEnglishLocale);
  return hasLocale(english) ? english : "en_US";
}

// The raw entry made ready for the plain-text filter: what follows the end
// of the book goes (WEB's last verse holds the glossary after it); headings
// go (as they do when SWORD renders the entry itself: a KJV psalm's title is
// a heading there); kJoinMark stands where the plain text would otherwise run
// two words together: in place of each note, and where an element ends and
// the next begins with nothing between ("siempre</w><transChange>es").
// (Plain scanning, not std::regex: its matcher recurses once a character and
// overflows the stack on an entry as long as WEB's glossary.)
std::string withJoinMarks(const std::string& raw) {
  std::string out;
  std::size_t at = 0;
  while (at < raw.size()) {
    const std::size_t open = raw.find('<', at);
    if (open == std::string::npos) {
      out.append(raw, at, std::string::npos);
      break;
    }
    out.append(raw, at, open - at);
    const std::size_t close = raw.find('>', open);
    if (close == std::string::npos) {
      out.append(raw, open, std::string::npos);
      break;
    }
    const std::string_view tag(raw.data() + open, close + 1 - open);
    at = close + 1;
    const auto named = [&](std::string_view name) {
      return tag.substr(1, name.size()) == name && (tag[name.size() + 1] == ' ' || tag[name.size() + 1] == '>' ||
                                                    tag[name.size() + 1] == '/');
    };
    const bool empty = tag.ends_with("/>");
    if (named("div") && tag.find("eID=") != std::string_view::npos &&
        tag.find("type=\"book\"") != std::string_view::npos) {
      break;  // the end of the book: what follows is not this verse
    }
    if (named("title") || named("note")) {
      if (!empty) {
        const std::string end = named("title") ? "</title>" : "</note>";
        const std::size_t found = raw.find(end, at);
        at = found == std::string::npos ? raw.size() : found + end.size();
      }
      if (named("note")) out += kJoinMark;
      continue;
    }
    out += tag;
    if (tag.starts_with("</") && at + 1 < raw.size() && raw[at] == '<' &&
        std::isalpha(static_cast<unsigned char>(raw[at + 1])) != 0) {
      out += kJoinMark;
    }
  }
  return out;
}

bool insideVersification(const sword::VerseKey& key) {
  return key.getChapter() >= 1 && key.getChapter() <= key.getChapterMax() && key.getVerse() >= 1 &&
         key.getVerse() <= key.getVerseMax();
}

std::string placeOf(const sword::VerseKey& key) {
  return std::string(key.getBookName()) + " " + std::to_string(key.getChapter()) + ":" + std::to_string(key.getVerse());
}

bool holdsLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80;
  });
}

std::vector<std::string> splitPieces(std::string_view references) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= references.size()) {
    std::size_t end = references.find(';', start);
    if (end == std::string_view::npos) end = references.size();
    pieces.emplace_back(references.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// The book names of `key`'s versification in `locale`, each followed by its
// English name when that differs (both are read).
std::vector<std::string> bookNamesOf(const sword::VerseKey& key, const std::string& locale) {
  std::vector<std::string> names;
  sword::SWLocale* translations = sword::LocaleMgr::getSystemLocaleMgr()->getLocale(locale.c_str());
  const sword::VersificationMgr::System* system =
      sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(key.getVersificationSystem());
  for (int book = 0; system != nullptr && book < system->getBookCount(); ++book) {
    const std::string english = system->getBook(book)->getLongName();
    names.emplace_back(translations != nullptr ? translations->translate(english.c_str()) : english);
    if (names.back() != english) names.push_back(english);
  }
  return names;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

struct SwordVerseSource::Library {
  explicit Library(const std::string& localeDirectory) : manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN)) {
    if (!localeDirectory.empty()) sword::LocaleMgr::getSystemLocaleMgr()->loadConfigDir(localeDirectory.c_str());
  }
  sword::SWMgr manager;
};

SwordVerseSource::SwordVerseSource(std::string localeDirectory) : localeDirectory_(std::move(localeDirectory)) {}

SwordVerseSource::~SwordVerseSource() = default;

std::string SwordVerseSource::localeDirectoryBesideProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return (program.parent_path().parent_path() / VQT_LOCALE_SUBDIR).string();
}

SwordVerseSource::Library& SwordVerseSource::library() {
  if (!library_) library_ = std::make_unique<Library>(localeDirectory_);
  return *library_;
}

std::vector<BibleModule> SwordVerseSource::bibles() {
  std::vector<BibleModule> found;
  for (const auto& [name, module] : library().manager.getModules()) {
    if (kBibleType != module->getType()) continue;
    BibleModule bible;
    bible.name = module->getName();
    bible.abbreviation = entry(*module, "Abbreviation");
    if (bible.abbreviation.empty()) bible.abbreviation = bible.name;
    bible.language = module->getLanguage() != nullptr ? module->getLanguage() : "";
    bible.description = module->getDescription() != nullptr ? module->getDescription() : "";
    found.push_back(std::move(bible));
  }
  return found;
}

Lookup SwordVerseSource::lookUp(const std::string& moduleName, std::string_view references, const std::string& language) {
  Lookup result;
  sword::SWModule* module = library().manager.getModule(moduleName.c_str());
  if (module == nullptr) return result;
  const std::string locale = swordLocaleFor(language);
  std::unique_ptr<sword::SWKey> created(module->createKey());
  auto* parser = dynamic_cast<sword::VerseKey*>(created.get());
  if (parser == nullptr) return result;
  parser->setLocale(locale.c_str());
  parser->setAutoNormalize(false);

  // Each piece between ";" is read on its own, so that one naming no book is
  // found (SWORD drops it quietly from a list); a piece without a book name
  // ("4:1" after "Jn 3:16") goes on in the book of the one before.
  sword::ListKey keys;
  std::string context;
  for (const std::string& piece : splitPieces(references)) {
    if (trimmed(piece).empty()) continue;
    const bool named = holdsLetter(piece);
    if (!named && context.empty()) {
      result.fault = LookupFault::kNoBook;
      result.piece = trimmed(piece);
      return result;
    }
    sword::ListKey found = parser->parseVerseList(piece.c_str(), named ? nullptr : context.c_str(), true);
    if (found.popError() != 0 || found.getCount() == 0) {
      result.fault = LookupFault::kUnknownBook;
      result.piece = trimmed(piece);
      result.bookNames = bookNamesOf(*parser, locale);
      return result;
    }
    for (int index = 0; index < found.getCount(); ++index) keys.add(*found.getElement(index));
    context = found.getElement(found.getCount() - 1)->getText();
  }

  for (int index = 0; index < keys.getCount(); ++index) {
    auto* key = dynamic_cast<sword::VerseKey*>(keys.getElement(index));
    if (key == nullptr) continue;
    sword::VerseKey lower(key->isBoundSet() ? key->getLowerBound() : *key);
    sword::VerseKey upper(key->isBoundSet() ? key->getUpperBound() : *key);
    lower.setLocale(locale.c_str());
    upper.setLocale(locale.c_str());
    lower.setAutoNormalize(false);
    upper.setAutoNormalize(false);
    for (const sword::VerseKey* bound : {&lower, &upper}) {
      if (!insideVersification(*bound)) {
        result.fault = LookupFault::kOutOfRange;
        result.piece = placeOf(*bound);
        return result;
      }
    }
    if (upper.getIndex() < lower.getIndex()) {
      result.fault = LookupFault::kBackwards;
      result.piece = placeOf(lower) + "-" + placeOf(upper);
      return result;
    }
    Passage passage;
    passage.book = lower.getBookName();
    passage.chapter = lower.getChapter();
    passage.firstVerse = lower.getVerse();
    passage.lastChapter = upper.getChapter();
    passage.lastVerse = upper.getVerse();
    if (upper.getBook() != lower.getBook() || upper.getTestament() != lower.getTestament()) {
      passage.lastBook = upper.getBookName();
    }
    passage.wholeChapter = passage.lastBook.empty() && passage.chapter == passage.lastChapter &&
                           passage.firstVerse == 1 && passage.lastVerse == upper.getVerseMax();
    if (passage.lastBook.empty() && passage.chapter == 1 && passage.firstVerse == 1 &&
        passage.lastChapter == upper.getChapterMax() && passage.lastChapter > 1 &&
        passage.lastVerse == upper.getVerseMax()) {
      result.fault = LookupFault::kWholeBook;
      result.piece = passage.book;
      return result;
    }
    sword::VerseKey at(lower);
    at.setAutoNormalize(true);
    while (at.getIndex() <= upper.getIndex() && at.popError() == 0) {
      module->setKey(at);
      SourceVerse verse;
      verse.reference = placeOf(at);
      const std::string raw = module->getRawEntry();
      if (raw.find_first_not_of(" \t\r\n") != std::string::npos) {
        verse.text = module->renderText(withJoinMarks(raw).c_str()).c_str();
      }
      passage.verses.push_back(std::move(verse));
      at.increment();
    }
    result.passages.push_back(std::move(passage));
  }
  return result;
}

}  // namespace vqt
