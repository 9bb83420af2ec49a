// SwordVerseSource: the installed Bibles through the SWORD library (the
// modules of /usr/share/sword and ~/.sword, as SWORD's own tools find them).
// References are parsed by SWORD's VerseKey with normalising off, so that a
// chapter or verse beyond the module's versification is reported rather than
// quietly moved to some other verse; the text is the module's plain text
// (SWORD's plain-text markup filter), with kJoinMark where a note or a word
// boundary of the markup was.
//
// SWORD is started on first use only (it reads every module's
// configuration: about 0.15 s), so commands that need no Bible never pay
// for it. `localeDirectory` holds vqt's own SWORD locale of English book
// names (vqt_en.conf); when it cannot be read, SWORD's English names serve.
#pragma once

#include <memory>
#include <string>

#include "verse_source.h"

namespace vqt {

inline constexpr std::string_view kEnglishLocale = "vqt_en";

class SwordVerseSource final : public VerseSource {
 public:
  explicit SwordVerseSource(std::string localeDirectory);
  // VQT_LOCALE_SUBDIR beside the running program's directory: bin/../share/...
  // when installed, the build tree's share/... when built.
  static std::string localeDirectoryBesideProgram();
  ~SwordVerseSource() override;
  SwordVerseSource(const SwordVerseSource&) = delete;
  SwordVerseSource& operator=(const SwordVerseSource&) = delete;

  std::vector<BibleModule> bibles() override;
  Lookup lookUp(const std::string& module, std::string_view references, const std::string& language) override;

 private:
  struct Library;
  Library& library();

  std::string localeDirectory_;
  std::unique_ptr<Library> library_;
};

}  // namespace vqt
