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
#include <list>
#include <map>

namespace vqt {
namespace {

const std::string kBibleType = sword::SWMgr::MODTYPE_BIBLES;

std::string entry(const sword::SWModule& module, const char* key) {
  const char* value = module.getConfigEntry(key);
  return value != nullptr ? value : "";
}

// The locales vqt reads book names in: its own English one and, when the
// user's language has one, that language's from SWORD's locales.d. SWORD's
// own manager would read all of its 95 locale files at start, with some
// 120000 system calls (lseek and read of a few bytes each): most of vqt's
// start-up time.
class ChosenLocales final : public sword::LocaleMgr {
 public:
  explicit ChosenLocales(const std::string& directory) : LocaleMgr(directory.c_str()) {}

  // Loads `path` when it is a UTF-8 locale; its name, else "".
  std::string add(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return "";
    auto* locale = new sword::SWLocale(path.c_str());
    const std::string encoding = locale->getEncoding() != nullptr ? locale->getEncoding() : "";
    if (encoding != "UTF-8" && encoding != "UTF8") {
      delete locale;
      return "";
    }
    const std::string name = locale->getName();
    const auto found = locales->find(name.c_str());
    if (found != locales->end()) {
      delete found->second;
      locales->erase(found);
    }
    (*locales)[name.c_str()] = locale;
    return name;
  }
};

// SWORD's directory of locale files ("/usr/share/sword/locales.d/").
std::string swordLocaleDirectory() {
  char configType = 0;
  char* prefixPath = nullptr;
  char* configPath = nullptr;
  sword::SWMgr::findConfig(&configType, &prefixPath, &configPath);
  std::string directory = prefixPath != nullptr ? prefixPath : "/usr/share/sword/";
  delete[] prefixPath;
  delete[] configPath;
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory + "locales.d/";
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
  // The locales are SWORD's system locale manager (SWORD owns it) before
  // anything of SWORD can ask for one.
  explicit Library(const std::string& localeDirectory)
      : locales(installed(new ChosenLocales(localeDirectory))), manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN)) {
    const std::list<sword::SWBuf> available = locales->getAvailableLocales();
    const bool ours = std::any_of(available.begin(), available.end(),
                                  [](const sword::SWBuf& name) { return kEnglishLocale == name.c_str(); });
    english = ours ? std::string(kEnglishLocale) : "en_US";
  }

  static ChosenLocales* installed(ChosenLocales* locales) {
    sword::LocaleMgr::setSystemLocaleMgr(locales);
    return locales;
  }

  // The locale SWORD reads and writes book names in for `language`
  // ("es_ES.UTF-8", "pt_BR", "es"): the most precise one SWORD has, else
  // English.
  std::string localeFor(const std::string& language) {
    const std::string full = language.substr(0, language.find_first_of(".@"));
    const std::string base = full.substr(0, full.find('_'));
    if (base.empty() || base == "en" || base == "C" || base == "POSIX") return english;
    for (const std::string& candidate : {full, base}) {
      if (const auto known = chosen.find(candidate); known != chosen.end()) return known->second;
      const std::string directory = swordLocaleDirectory();
      std::string name = locales->add(directory + candidate + "-utf8.conf");
      if (name.empty()) name = locales->add(directory + candidate + ".conf");
      if (!name.empty()) return chosen[candidate] = name;
    }
    return english;
  }

  ChosenLocales* locales;
  std::string english;
  std::map<std::string, std::string> chosen;  // language -> locale name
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
  const std::string locale = library().localeFor(language);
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
