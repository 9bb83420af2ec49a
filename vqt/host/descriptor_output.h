// DescriptorOutput: the stream buffer of vqt's standard output. It writes to
// a descriptor in large blocks and keeps the first error of a write (a full
// disk, a closed pipe, a file size limit), after which it writes nothing
// more; finish() writes what is left, closes the descriptor and gives that
// error, so that no command reports success for output that was lost.
#pragma once

#include <array>
#include <streambuf>

namespace vqt {

class DescriptorOutput final : public std::streambuf {
 public:
  explicit DescriptorOutput(int descriptor);
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // Writes what is buffered and closes the descriptor: 0, or the first error
  // (errno) of any write or of the close.
  int finish();
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  int descriptor_;
  int error_ = 0;
  bool finished_ = false;
  std::array<char, 65536> buffer_{};
};

}  // namespace vqt
