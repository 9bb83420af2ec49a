// File names as the verse-file reader sees them: the device names that open a
// device instead of a file, the characters refused in names, and the rules
// that turn a name into a full name (drive letter, colon, then directories and
// a file name in the 8.3 shape, separated by "\" or "/"). The same component
// rules give the 8.3 form of a host's file names.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versecore {

// Longest full name that normalizeFileName accepts.
constexpr std::size_t kMaxNormalizedNameLength = 129;

// Bytes refused anywhere in a name component.
constexpr std::string_view kBadNameCharacters = "\"+,:;<=>[]|";

// What opening a device for input does.
enum class DeviceAction {
  kOpenKeyboard,   // opens the keyboard
  kUnavailable,    // raises 68: the device is not there
  kNeedsSettings,  // raises 64: a serial port wants its port settings after
                   // the colon, which no name ending in a file name is
  kWriteOnly,      // raises 54: the device cannot be read
};

struct Device {
  std::string_view name;
  DeviceAction action;
};

// The names that, followed by a colon, open a device instead of a file, each
// with what opening it for input does.
constexpr std::array<Device, 9> kDevices = {{
    {"KYBD", DeviceAction::kOpenKeyboard},
    {"SCRN", DeviceAction::kWriteOnly},
    {"CONS", DeviceAction::kWriteOnly},
    {"COM1", DeviceAction::kNeedsSettings},
    {"COM2", DeviceAction::kNeedsSettings},
    {"LPT1", DeviceAction::kWriteOnly},
    {"LPT2", DeviceAction::kWriteOnly},
    {"LPT3", DeviceAction::kWriteOnly},
    {"PIPE", DeviceAction::kUnavailable},
}};

// The drive and current-directory state that relative names are completed from.
class CurrentDirectories {
 public:
  virtual ~CurrentDirectories() = default;
  // The upper-case letter of the current drive.
  virtual char currentDrive() const = 0;
  // The current directory of `drive` in its full-name form, without drive and
  // leading separator: "" for the root, "VERSES\OLD" below it. None when the
  // drive does not exist or its current directory cannot be obtained.
  virtual std::optional<std::string> currentDirectory(char drive) const = 0;
};

// The entry of kDevices that `name` opens: the name is at least 5 bytes,
// its fifth byte is ":" and its first four, upper-cased, spell a device name.
std::optional<Device> deviceOf(std::string_view name);

// The full name of `name`. Raises 64 for a name that breaks a rule or grows
// beyond kMaxNormalizedNameLength, 68 for a relative name on a drive without a
// current directory.
std::string normalizeFileName(std::string_view name, const CurrentDirectories& directories);

// The part of a full name after its last separator.
std::string_view lastComponentOf(std::string_view fullName);

constexpr bool isNameSeparator(char c) { return c == '\\' || c == '/'; }
constexpr char upperCaseLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Builds one component of a full name from its bytes, one byte at a time:
// upper-casing, refusing bad bytes, at most 8 bytes before the extension (a
// 9th starts the extension behind an inserted "."), at most 3 in it.
class ComponentShaper {
 public:
  enum class Step { kAppended, kDropped, kRefused };
  enum class Kind { kEmpty, kName, kDot, kDotDot };

  // Adds `byte` (never a separator), appending what it becomes to `out`.
  Step add(char byte, std::string& out);
  Kind kind() const;

 private:
  enum class State { kStart, kDot, kDotDot, kBase, kExtension };
  State state_ = State::kStart;
  int count_ = 0;  // bytes in the base name or the extension so far
};

// The 8.3 form of a single host file name under the component rules, or none
// when the rules refuse it (or it is "." or ".."). "Documents" gives "DOCUMENT.S".
std::optional<std::string> shortFormOf(std::string_view hostName);

// The same for a directory the process stands in, which must always have a
// form: bytes the rules refuse become "_" and a second "." is left out.
std::string lenientShortFormOf(std::string_view hostName);

// The host directory entry that one component of a full name stands for.
// Host names are case-sensitive and may be long; a component is upper case
// and in the 8.3 shape. An entry matches when its own name, or its 8.3 form,
// equals the component; an entry named exactly like the component wins,
// otherwise the first match in byte order. A component holding "*" or "?"
// names no entry. The host file system finds a file so, and so does vqt when
// it looks for the verse file in a directory.
std::optional<std::string> chooseEntry(std::string_view component, const std::vector<std::string>& entries);

}  // namespace versecore
