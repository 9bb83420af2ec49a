// The vorlix program as a process with redirected output: the shipped verse
// file shows a verse, a wrong directory its message, and the exit status is
// 0 either way.
#include <gtest/gtest.h>

#include "run_binary.h"
#include "vorlix_harness.h"

namespace {

using namespace vorlixtest;

TEST(VorlixProcess, ShowsAVerseOfTheShippedFile) {
  const auto result = testsupport::runBinary(VORLIX_BINARY, {"data"}, VORLIX_SOURCE_DIR);
  EXPECT_EQ(result.exitStatus, 0);
  ASSERT_EQ(result.output.substr(0, bannerBytes().size()), bannerBytes());
  // Every verse of the shipped file ends with its reference line.
  const std::string verse = result.output.substr(bannerBytes().size());
  const std::size_t lastLine = verse.rfind("\r\n", verse.size() - 3);
  EXPECT_EQ(verse.substr(lastLine == std::string::npos ? 0 : lastLine + 2, 5), "  -- ") << verse;
}

TEST(VorlixProcess, MessagesEndTheRunWithStatusZero) {
  testsupport::TempDir dir;
  const auto result = testsupport::runBinary(VORLIX_BINARY, {"no", "such", "dir"}, dir.path().string());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output, "\r\n" + linesOf(vorlix::kPathNotFoundMessage));
}

}  // namespace
