// Fuzz target: normalizeFileName on arbitrary names, with the current drive
// and its directory taken from the input, and the 8.3 forms of host names.
// Input: drive byte, directory choice byte, then the name.
// Properties: only 64 and 68 are raised, 68 only for a relative name on a
// drive without a current directory; a full name is at most 129 bytes, starts
// with the drive and a colon, and every component keeps the 8.3 shape (no "."
// or "..", upper case, no refused byte); normalizing a full name again gives
// it back; the short forms of host names keep the same shape.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "versecore/file_name.h"

namespace {

using fuzzcheck::require;
using versecore::ErrorCode;

class FuzzDirectories final : public versecore::CurrentDirectories {
 public:
  FuzzDirectories(char drive, std::optional<std::string> directory, bool otherDrivesExist)
      : drive_(drive), directory_(std::move(directory)), otherDrivesExist_(otherDrivesExist) {}
  char currentDrive() const override { return drive_; }
  std::optional<std::string> currentDirectory(char drive) const override {
    if (drive == drive_) return directory_;
    if (otherDrivesExist_) return std::string();
    return std::nullopt;
  }

 private:
  char drive_;
  std::optional<std::string> directory_;
  bool otherDrivesExist_;
};

std::optional<std::string> directoryFor(std::uint8_t choice) {
  std::string deep;
  switch (choice % 6) {
    case 0: return std::string();
    case 1: return std::string("VERSES");
    case 2: return std::string("A\\B.C\\ABCDEFGH.XYZ");
    case 3:  // 116 bytes: a relative name has little room left
      for (int i = 0; i < 13; ++i) deep += (i ? "\\" : "") + std::string("ABCDEFGH");
      return deep;
    case 4:  // deeper than a full name may be (a host directory can be)
      for (int i = 0; i < 16; ++i) deep += (i ? "\\" : "") + std::string("ABCDEFGH");
      return deep;
    default: return std::nullopt;
  }
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// A component in the 8.3 shape: not empty, not starting with ".", at most one
// ".", at most 8 bytes before it and 3 after it, upper case, no refused byte.
bool isShapedComponent(std::string_view component) {
  if (component.empty() || component.front() == '.') return false;
  for (char c : component) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || versecore::kBadNameCharacters.find(c) != std::string_view::npos) return false;
    if (c >= 'a' && c <= 'z') return false;
    if (isSeparator(c)) return false;
  }
  const std::size_t dot = component.find('.');
  if (dot == std::string_view::npos) return component.size() <= 8;
  if (component.find('.', dot + 1) != std::string_view::npos) return false;
  return dot <= 8 && component.size() - dot - 1 <= 3;
}

void checkFullName(const std::string& full, char expectedDrive) {
  require(full.size() <= versecore::kMaxNormalizedNameLength, "a full name is at most 129 bytes");
  require(full.size() >= 2 && full[0] == expectedDrive && full[1] == ':', "a full name starts with its drive and ':'");
  if (full.size() == 2) return;
  require(isSeparator(full[2]), "the drive is followed by a separator");
  std::size_t start = 3;
  while (start <= full.size()) {
    std::size_t end = start;
    while (end < full.size() && !isSeparator(full[end])) ++end;
    const std::string_view component(full.data() + start, end - start);
    // Empty components (doubled separators) pass through as written.
    if (!component.empty()) require(isShapedComponent(component), "every component keeps the 8.3 shape");
    start = end + 1;
  }
}

void checkShortForms(const std::string& hostName) {
  const std::string lenient = versecore::lenientShortFormOf(hostName);
  require(isShapedComponent(lenient), "a lenient short form keeps the 8.3 shape");
  if (const std::optional<std::string> form = versecore::shortFormOf(hostName)) {
    require(isShapedComponent(*form), "a short form keeps the 8.3 shape");
    require(versecore::shortFormOf(*form) == form, "a short form is its own short form");
    require(lenient == *form, "a name with a short form has it as its lenient form too");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::InputBytes input(data, size);
  const std::uint8_t driveByte = input.byte();
  const std::uint8_t directoryByte = input.byte();
  const std::string name = input.rest();

  const char drive = static_cast<char>('A' + driveByte % 26);
  const std::optional<std::string> directory = directoryFor(directoryByte);
  const FuzzDirectories directories(drive, directory, (directoryByte & 0x80) != 0);

  const auto outcome = fuzzcheck::outcomeOf([&] { return versecore::normalizeFileName(name, directories); });
  const bool hasDrive = name.size() >= 2 && name[1] == ':';
  const char nameDrive = hasDrive ? versecore::upperCaseLetter(name[0]) : drive;
  const std::string_view rest = hasDrive ? std::string_view(name).substr(2) : std::string_view(name);
  const bool relative = rest.empty() || !isSeparator(rest.front());

  if (outcome.error != 0) {
    fuzzcheck::requireOneOf(outcome.error, {64, 68}, "normalizeFileName raises only 64 or 68");
    if (outcome.error == 68) {
      require(relative && !directories.currentDirectory(nameDrive), "68 only for a drive without a directory");
    }
  } else {
    checkFullName(outcome.value, nameDrive);
    if (outcome.value.size() > 2) {
      const auto again = fuzzcheck::outcomeOf([&] { return versecore::normalizeFileName(outcome.value, directories); });
      require(again.error == 0 && again.value == outcome.value, "a full name normalizes to itself");
    }
  }
  checkShortForms(name);
  return 0;
}
