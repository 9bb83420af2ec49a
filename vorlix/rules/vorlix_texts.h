// Every fixed text that VORLIX prints: the banner, the header checks'
// messages, the end-of-file messages and the error handler's explanations.
// Each message is a list of lines, printed one line each, exactly as written.
// The program prints them through the rules beside this file (vorlix_banner.h,
// vorlix_ends.h); vqt names them through the same rules.
#pragma once

#include <array>
#include <string_view>

namespace vorlix {

// Printed directly before kBannerNotice[0] with no space added, because the notice starts with its
// own separator; bannerLines joins the two.
inline constexpr std::string_view kBannerTitle = "VORLIX 1.0 - Bible verse of the day program";
// The notice that completes banner line 1 after the title, and banner line 2.
inline constexpr std::array<std::string_view, 2> kBannerNotice = {
    " - free software, share it freely.",
    "Add verses to VORQUOTE.VQT (see VORLIX.DOC), then count them with VORTALLY.",
};

inline constexpr std::array<std::string_view, 2> kBadSignatureMessage = {
    "Error in 'VORQUOTE.VQT' file.  Not a valid VORLIX file.",
    "It is corrupted.  Replace with VORQUOTE.VQT that came with VORLIX.",
};

// Shown when the line-3 colour fails isAcceptedColor. The range named in its second line matches
// kLowestColor and kHighestColor.
inline constexpr std::array<std::string_view, 3> kBadColorMessage = {
    "Error in Text foreground color number.  Line 3 of VORQUOTE.VQT must have",
    "a number between 0 and 31 which represents a valid foreground color code.",
    "Please consult the VORLIX documentation file for help with the color codes.",
};

// Shown when the line-4 count fails isAcceptedCount, so zero and negative counts both end the run
// here.
inline constexpr std::array<std::string_view, 2> kBadCountMessage = {
    "Error: Line 4 of VORQUOTE.VQT must contain a positive number which",
    "represents the maximum number of verses in the VORQUOTE.VQT file.",
};

// Shown when the file ends while earlier verses are being skipped, which happens before any banner
// is printed.
inline constexpr std::array<std::string_view, 4> kEndWhileSkippingMessage = {
    "Error in VORQUOTE.VQT file. End of file reached prematurely.",
    "Check the 4th line in VORQUOTE.VQT to make sure it is a number equal to the",
    "maximum number of verses in the VORQUOTE.VQT file.  Also check that any",
    "verses you added are terminated by the @ sign on a line by itself.",
};

// Shown when the file ends inside the chosen verse, after the banner and any of that verse's lines
// already printed. Its empty fourth entry prints as a blank line.
inline constexpr std::array<std::string_view, 5> kEndWhileShowingMessage = {
    "Error in VORQUOTE.VQT file.  An attempt to input data past the end of the",
    "file happended. This is usually caused by lack of verse text or improperly",
    "terminated verses (no @ on line by itself at end of added verses).",
    "",
    "Please edit your VORQUOTE.VQT file with a text editor and fix the error(s).",
};

// From here on the messages are the handler's explanations, printed after the one empty line
// handleRunError writes. This one answers kInputPastEndOfFile.
inline constexpr std::array<std::string_view, 2> kInputPastEndMessage = {
    "VORQUOTE.VQT file has been modified incorrectly.  Check the file and",
    "verses you added to make sure they are the correct number and format.",
};

// Answers kBadFileName with a single line.
inline constexpr std::array<std::string_view, 1> kBadFileNameMessage = {
    "Bad pathname specified for VORQUOTE.VQT.  Make sure file is there.",
};

// Answers kPathNotFound. Each doubled backslash in the source prints as one, so the example reads
// C:\VORLIX.
inline constexpr std::array<std::string_view, 4> kPathNotFoundMessage = {
    "Error: Bad pathname specified on command line for VORQUOTE.VQT.",
    "Check to make sure that you specify the pathname only (not filename) of",
    "where VORQUOTE.VQT file is residing.  Format: VORLIX C:\\VORLIX",
    "Where C:\\VORLIX represents the path to where VORQUOTE.VQT is located.",
};

// Answers kFileNotFound; its first line is also what firstLineShownFor returns for that code.
inline constexpr std::array<std::string_view, 3> kFileNotFoundMessage = {
    "The file 'VORQUOTE.VQT' was not found.  Check to make sure it is either in",
    "the current directory or specify the directory in the data path or in the",
    "command line you use to invoke VORLIX (i.e. VORLIX C:\\VORLIX).",
};

// Answers kOverflow with fourteen lines. The ninth is empty, so the sample file layout prints
// under a blank line.
inline constexpr std::array<std::string_view, 14> kOverflowMessage = {
    "There is an invalid numeric value (number) in line 3 or 4 of your",
    "VORQUOTE.VQT verse file.  Line 3 should be a whole positive number",
    "between 0 and 31 which represents the foreground color code of your BIBLE",
    "verse text (see documentation file VORLIX.DOC about color codes).  Line 4",
    "of the VORQUOTE.VQT file should have a whole non-zero positive number which",
    "represents the total number of verses in the VORQUOTE.VQT text file.  Again",
    "please see the documentation file for information about the maximum verse",
    "number.  Your VORQUOTE.VQT file should look like this format:",
    "",
    "Line 2  CLS if you want the screen cleared or NOCLS if not",
    "Line 3  14        A single color number (in this case, 14 or yellow)",
    "Line 4  150       Maximum number of total Bible verses in this file",
    "Line 5-end of file contain text of your verses each verse being followed",
    "by a @ character on a line by itself.",
};

}  // namespace vorlix
