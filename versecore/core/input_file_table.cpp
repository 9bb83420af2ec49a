/*
 * Opens input files by name and keeps them in numbered slots. resolveName checks a name, with the
 * file system as the current directories: a device name is kept as given, and any other name is
 * normalized and must have no "*" or "?" in its last component. openResolved then opens either the
 * device or the file. InputFileTable::open checks the name first, then the slot, then whether that
 * slot is already open. Only after that does it open the source and store it. The destructor
 * closes every slot through closeAll.
 */
#include <new>
#include <utility>

#include "versecore/error_code.h"
#include "versecore/file_name.h"
#include "versecore/ports/byte_source.h"
#include "versecore/ports/file_system.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"

namespace versecore {

namespace {

// A name as the table opens it: a device of kDevices, or a full name.
struct InputName {
  std::optional<Device> device;
  std::string fullName;
};

// The name rules: raises 52 for an empty name, 64 or 68 for a name that
// breaks them, 64 for "*" or "?" in the last component.
InputName resolveName(std::string_view name, const CurrentDirectories& directories) {
  if (name.empty()) raiseRunError(errors::kBadFileNameOrNumber);
  // fullName starts as the name as given, which is what a device keeps.
  InputName resolved{deviceOf(name), std::string(name)};
  if (!resolved.device) {
    resolved.fullName = normalizeFileName(name, directories);
    if (lastComponentOf(resolved.fullName).find_first_of("*?") != std::string_view::npos) {
      raiseRunError(errors::kBadFileName);
    }
  }
  return resolved;
}

std::unique_ptr<ByteSource> openDevice(const Device& device, FileSystem& fileSystem) {
  switch (device.action) {
    case DeviceAction::kOpenKeyboard: return fileSystem.openKeyboard();
    case DeviceAction::kUnavailable: raiseRunError(errors::kDeviceUnavailable);
    case DeviceAction::kNeedsSettings: raiseRunError(errors::kBadFileName);
    case DeviceAction::kWriteOnly: raiseRunError(errors::kBadFileMode);
  }
  __builtin_unreachable();  // every action is a case above
}

std::unique_ptr<ByteSource> openResolved(const InputName& name, FileSystem& fileSystem) {
  return name.device ? openDevice(*name.device, fileSystem) : fileSystem.openFile(name.fullName);
}

}  // namespace

std::unique_ptr<ByteSource> openForInput(std::string_view name, FileSystem& fileSystem) {
  return openResolved(resolveName(name, fileSystem), fileSystem);
}

InputFileTable::InputFileTable(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

InputFileTable::~InputFileTable() { closeAll(); }

void InputFileTable::open(std::string_view name, int slot) {
  // The name is checked before the slot, so a bad name raises its error even when the slot number
  // is also out of range.
  InputName resolved = resolveName(name, fileSystem_);
  if (slot < kFirstSlot || slot > kLastSlot) raiseRunError(errors::kBadFileNameOrNumber);
  std::unique_ptr<TextInputFile>& entry = slots_[static_cast<std::size_t>(slot)];
  // A slot whose file exists but is no longer open may be reused.
  if (entry && entry->isOpen()) raiseRunError(errors::kFileAlreadyOpen);

  std::unique_ptr<ByteSource> source = openResolved(resolved, fileSystem_);
  try {
    // The entry is replaced only once the new file is built, so a bad_alloc leaves the old entry
    // in place.
    entry = std::make_unique<TextInputFile>(std::move(source), std::move(resolved.fullName));
  } catch (const std::bad_alloc&) {
    raiseRunError(errors::kOutOfMemory);
  }
}

TextInputFile& InputFileTable::file(int slot) {
  if (slot < kFirstSlot || slot > kLastSlot) raiseRunError(errors::kBadFileNameOrNumber);
  const std::unique_ptr<TextInputFile>& entry = slots_[static_cast<std::size_t>(slot)];
  // A slot never opened, or whose file has closed, raises the same error as an out-of-range slot.
  if (!entry || !entry->isOpen()) raiseRunError(errors::kBadFileNameOrNumber);
  return *entry;
}

void InputFileTable::closeAll() noexcept {
  // Resetting each slot destroys its file; with noexcept, the destructor can call this.
  for (std::unique_ptr<TextInputFile>& entry : slots_) entry.reset();
}

}  // namespace versecore
