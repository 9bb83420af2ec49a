/*
 * Turns names a program gives into full upper-case drive-and-directory names held to short 8.3
 * components, and host entries into that short form. ComponentShaper takes one component byte by
 * byte, appending what it keeps to the caller's string and reporting bytes it refuses or drops.
 * normalizeFileName runs a fresh shaper for each component and resolves "." and ".." as each
 * separator arrives, while shortFormOf and lenientShortFormOf shape a single host name.
 */
#include "versecore/file_name.h"

#include <algorithm>

#include "versecore/error_code.h"
#include "versecore/run_error.h"

namespace versecore {
namespace {

// Control bytes below 32 and the listed bad characters are refused wherever they appear in a
// component.
bool isRefusedByte(char c) {
  return static_cast<unsigned char>(c) < 32 || kBadNameCharacters.find(c) != std::string_view::npos;
}

// Drops the component that ends `result` (starting at `componentStart`,
// behind its separator) when it is "." or "..": "." goes with its separator,
// ".." with its separator and the component before it. ".." at the root is
// refused.
void resolveDotComponent(ComponentShaper::Kind kind, std::string& result, std::size_t componentStart) {
  if (kind == ComponentShaper::Kind::kDot) {
    result.erase(componentStart - 1);
  } else if (kind == ComponentShaper::Kind::kDotDot) {
    constexpr std::size_t kRootSeparator = 2;  // the separator right after "X:"
    // A ".." whose separator is the one right after the drive would climb above the root, as in
    // C:\..
    if (componentStart - 1 <= kRootSeparator) raiseRunError(errors::kBadFileName);
    // Erases from the separator before the parent component: C:\A\B\.. loses \B\.. and leaves
    // C:\A.
    result.erase(result.find_last_of("\\/", componentStart - 2));
  }
}

}  // namespace

ComponentShaper::Step ComponentShaper::add(char byte, std::string& out) {
  if (isRefusedByte(byte)) return Step::kRefused;
  const char c = upperCaseLetter(byte);
  switch (state_) {
    case State::kStart:
      state_ = (c == '.') ? State::kDot : State::kBase;
      count_ = 1;
      break;
    // A leading dot admits only "." or "..", so ".X" and "..." are refused.
    case State::kDot:
      if (c != '.') return Step::kRefused;
      state_ = State::kDotDot;
      break;
    case State::kDotDot:
      return Step::kRefused;
    case State::kBase:
      if (c == '.') {
        state_ = State::kExtension;
        count_ = 0;
      } else if (count_ == 8) {
        out.push_back('.');
        state_ = State::kExtension;
        count_ = 1;
      } else {
        ++count_;
      }
      break;
    case State::kExtension:
      // A second dot is refused, so A.B.C is no name.
      if (c == '.') return Step::kRefused;
      if (count_ == 3) return Step::kDropped;
      ++count_;
      break;
  }
  out.push_back(c);
  return Step::kAppended;
}

ComponentShaper::Kind ComponentShaper::kind() const {
  switch (state_) {
    case State::kStart:
      return Kind::kEmpty;
    case State::kDot:
      return Kind::kDot;
    case State::kDotDot:
      return Kind::kDotDot;
    default:
      return Kind::kName;
  }
}

std::optional<Device> deviceOf(std::string_view name) {
  if (name.size() < 5 || name[4] != ':') return std::nullopt;
  std::string head(name.substr(0, 4));
  std::transform(head.begin(), head.end(), head.begin(), upperCaseLetter);
  for (const Device& device : kDevices) {
    if (device.name == head) return device;
  }
  return std::nullopt;
}

std::string normalizeFileName(std::string_view name, const CurrentDirectories& directories) {
  char drive = directories.currentDrive();
  std::string_view rest = name;
  // A drive letter in the name overrides the current drive; without a leading separator the name
  // is relative to that drive's current directory.
  if (name.size() >= 2 && name[1] == ':') {
    drive = upperCaseLetter(name[0]);
    rest = name.substr(2);
  }
  std::string result{drive, ':'};
  if (rest.empty() || !isNameSeparator(rest.front())) {
    const std::optional<std::string> current = directories.currentDirectory(drive);
    if (!current) raiseRunError(errors::kDeviceUnavailable);
    result += '\\';
    result += *current;
    if (result.back() != '\\') result += '\\';
    // A host's current directory can be deeper than a full name may be long.
    if (result.size() > kMaxNormalizedNameLength) raiseRunError(errors::kBadFileName);
  }

  ComponentShaper shaper;
  std::size_t componentStart = result.size();
  for (const char byte : rest) {
    if (isNameSeparator(byte)) {
      resolveDotComponent(shaper.kind(), result, componentStart);
      result += byte;
      // Each component gets a fresh shaper, its start just after the separator, which is kept as
      // typed.
      shaper = ComponentShaper{};
      componentStart = result.size();
    } else if (shaper.add(byte, result) == ComponentShaper::Step::kRefused) {
      raiseRunError(errors::kBadFileName);
    }
    if (result.size() > kMaxNormalizedNameLength) raiseRunError(errors::kBadFileName);
  }
  // The last component has no separator after it and is resolved here: C:\A\. ends as C:\A.
  resolveDotComponent(shaper.kind(), result, componentStart);
  return result;
}

std::string_view lastComponentOf(std::string_view fullName) {
  const std::size_t separator = fullName.find_last_of("\\/");
  return separator == std::string_view::npos ? fullName : fullName.substr(separator + 1);
}

std::optional<std::string> shortFormOf(std::string_view hostName) {
  ComponentShaper shaper;
  std::string form;
  for (const char byte : hostName) {
    if (isNameSeparator(byte) || shaper.add(byte, form) == ComponentShaper::Step::kRefused) return std::nullopt;
  }
  // Empty, "." and ".." have no short form; extension bytes past three are dropped, not refused.
  if (shaper.kind() != ComponentShaper::Kind::kName) return std::nullopt;
  return form;
}

std::string lenientShortFormOf(std::string_view hostName) {
  // Strips every leading dot, all of them when the name is only dots; bad bytes then become
  // underscores, and A.B.C becomes A.BC.
  hostName.remove_prefix(std::min(hostName.find_first_not_of('.'), hostName.size()));
  ComponentShaper shaper;
  std::string form;
  for (const char byte : hostName) {
    const bool refused = isRefusedByte(byte) || isNameSeparator(byte);
    // Only a further "." can still be refused here; it is left out.
    (void)shaper.add(refused ? '_' : byte, form);
  }
  return form.empty() ? std::string("_") : form;
}

}  // namespace versecore
