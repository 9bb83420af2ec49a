#include <new>
#include <utility>

#include "versecore/error_code.h"
#include "versecore/file_name.h"
#include "versecore/ports/byte_source.h"
#include "versecore/ports/file_system.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"

namespace versecore {

InputFileTable::InputFileTable(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

InputFileTable::~InputFileTable() { closeAll(); }

void InputFileTable::open(std::string_view name, int slot) {
  if (name.empty()) raiseRunError(errors::kBadFileNameOrNumber);
  const std::optional<Device> device = deviceOf(name);
  std::string fullName(name);
  if (!device) {
    fullName = normalizeFileName(name, fileSystem_);
    if (lastComponentOf(fullName).find_first_of("*?") != std::string_view::npos) {
      raiseRunError(errors::kBadFileName);
    }
  }
  if (slot < kFirstSlot || slot > kLastSlot) raiseRunError(errors::kBadFileNameOrNumber);
  std::unique_ptr<TextInputFile>& entry = slots_[static_cast<std::size_t>(slot)];
  if (entry && entry->isOpen()) raiseRunError(errors::kFileAlreadyOpen);

  std::unique_ptr<ByteSource> source = device ? openDevice(*device) : fileSystem_.openFile(fullName);
  try {
    entry = std::make_unique<TextInputFile>(std::move(source), std::move(fullName));
  } catch (const std::bad_alloc&) {
    raiseRunError(errors::kOutOfMemory);
  }
}

std::unique_ptr<ByteSource> InputFileTable::openDevice(const Device& device) {
  switch (device.action) {
    case DeviceAction::kOpenKeyboard: return fileSystem_.openKeyboard();
    case DeviceAction::kUnavailable: raiseRunError(errors::kDeviceUnavailable);
    case DeviceAction::kNeedsSettings: raiseRunError(errors::kBadFileName);
    case DeviceAction::kWriteOnly: raiseRunError(errors::kBadFileMode);
  }
  __builtin_unreachable();  // every action is a case above
}

TextInputFile& InputFileTable::file(int slot) {
  if (slot < kFirstSlot || slot > kLastSlot) raiseRunError(errors::kBadFileNameOrNumber);
  const std::unique_ptr<TextInputFile>& entry = slots_[static_cast<std::size_t>(slot)];
  if (!entry || !entry->isOpen()) raiseRunError(errors::kBadFileNameOrNumber);
  return *entry;
}

void InputFileTable::closeAll() noexcept {
  for (std::unique_ptr<TextInputFile>& entry : slots_) entry.reset();
}

}  // namespace versecore
