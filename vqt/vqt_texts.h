// Every fixed text of vqt: the usage, the error prefix, the words and
// pieces of check's findings and the hints that follow them.
#pragma once

#include <string_view>

namespace vqt::texts {

inline constexpr std::string_view kProgramName = "vqt";

// The overview (`vqt --help`) begins and ends with these; the commands and the
// options between them come from the command table.
inline constexpr std::string_view kUsageHead =
    "Usage: vqt COMMAND [OPTION]... [ARGUMENT]...\n"
    "Check, repair and write the verse file VORQUOTE.VQT of VORLIX.\n"
    "PATH is a verse file or a directory holding VORQUOTE.VQT (default: ./VORQUOTE.VQT).\n";
// The three statuses must stay in step with kExitOk, kExitCheckFailed and kExitUsage (0, 1, 2) in
// vqt_app.h.
inline constexpr std::string_view kExitStatuses =
    "Exit status: 0 ok, 1 the verse file has errors or a command was refused, 2 usage or I/O error.\n";
// The last line of a command's own help.
inline constexpr std::string_view kMoreHelp = "\nThe manual (man vqt) tells the rest, with more examples.\n";
inline constexpr std::string_view kBackupExtension = ".BAK";
// Ends with ": " so that the cause can follow it directly.
inline constexpr std::string_view kWriteError = "write error: ";
// After the verse file's name, when another file took its place while a
// command read it.
inline constexpr std::string_view kReplacedWhileRead = ": replaced by another file while it was read; run the command again";

inline constexpr std::string_view kErrorWord = "error";
inline constexpr std::string_view kWarningWord = "warning";
// ANSI SGR sequences: bold red, then bold magenta. kColourOff resets all attributes, so it must
// close each coloured span or the colour runs on.
inline constexpr std::string_view kRedOn = "\x1b[1;31m";
inline constexpr std::string_view kMagentaOn = "\x1b[1;35m";
inline constexpr std::string_view kColourOff = "\x1b[0m";

// check: findings.
inline constexpr std::string_view kLfAlone = "line ends with LF alone; VORLIX reads on to the next CR as one line";
inline constexpr std::string_view kCrCrLf = "line ends with CR CR LF; VORLIX reads an extra empty line after it";
// Opens a parenthesis that this text does not close.
inline constexpr std::string_view kMoreLinesLikeThis = " (lines like this: ";
// Two % marks, in order: how many lines go unlisted, then the number of the last one.
inline constexpr std::string_view kMoreNotListed = "and % more lines with this kind of finding, not listed (the last is line %)";
inline constexpr std::string_view kHintLineEnds = "write CR LF line ends: vqt fix";
// Ends with "column " for a column number. kHintSignature ends with ": " for the exact signature.
inline constexpr std::string_view kBadSignature = "line 1 is not the verse file signature; first difference at column ";
inline constexpr std::string_view kHintSignature = "line 1 must read exactly: ";
inline constexpr std::string_view kBadColor = "line 3 says %; the colour must be 0 to 31";
inline constexpr std::string_view kHintColor = "put a colour number on line 3, for instance 14 (yellow)";
inline constexpr std::string_view kBadCount = "line 4 says %; the count must be at least 1";
inline constexpr std::string_view kHintCount = "put the number of verses on line 4: vqt fix";
inline constexpr std::string_view kScreenOptionClears = "line 2 says \"%\"; VORLIX clears the screen, as it begins with CLS";
inline constexpr std::string_view kScreenOptionKeeps = "line 2 says \"%\"; VORLIX does not clear the screen, as it does not begin with CLS";
inline constexpr std::string_view kHintScreenOption = "write CLS or NOCLS on line 2";
// Two % marks: the line number, then the value VORLIX reads from it.
inline constexpr std::string_view kNotPlainNumber = "line % is not a plain number; VORLIX reads it as %";
inline constexpr std::string_view kHintNotPlainNumber = "write the number alone on its line";
// The % is the line number; the text ends with "error " so the code can follow.
inline constexpr std::string_view kHeaderRunError = "reading line % stops with error ";
inline constexpr std::string_view kHintHeader = "lines 1 to 4: signature, CLS or NOCLS, a colour 0 to 31, the verse count";
inline constexpr std::string_view kHintTooManyVerses = "VORLIX picks among at most 32767 verses: split the file";
// Begins with "; " and opens a quotation mark that it does not close, so it is meant to follow
// another finding.
inline constexpr std::string_view kVorlixShows = "; VORLIX shows \"";
inline constexpr std::string_view kWalkRunError = "reading the line stops with error ";
inline constexpr std::string_view kLongLine = "line is longer than 32766 bytes; VORLIX and VORTALLY stop with error 5 \"Illegal function call\" here";
inline constexpr std::string_view kHintLongLine = "break the line into lines of at most 79 columns";
inline constexpr std::string_view kCountAbove = "line 4 says % but the file holds %";
inline constexpr std::string_view kHintCountFix = "set line 4 to the number of verses: vqt fix";
// Plural and singular forms; % is the verses or the one verse beyond the declared count.
inline constexpr std::string_view kCountBelowNeverShown = "; verses % are never shown";
inline constexpr std::string_view kCountBelowNeverShownOne = "; verse % is never shown";
inline constexpr std::string_view kNoLastTerminator = "the last verse has no @ line; VORTALLY does not count it";
inline constexpr std::string_view kHintNoLastTerminator = "end the verse with a line holding @: vqt fix";
inline constexpr std::string_view kTrailingEmpty = "empty lines after the last @ belong to no verse";
inline constexpr std::string_view kHintTrailingEmpty = "remove them: vqt fix";
inline constexpr std::string_view kEmptyVerse = "verse % is empty; VORLIX shows only the banner";
inline constexpr std::string_view kHintEmptyVerse = "remove one of the two @ lines, or write the verse";
// Three % marks: the verse number, the rows it takes, the rows left under the banner.
inline constexpr std::string_view kLongVerse =
    "verse % takes % rows at 80 columns; on a cleared 80 by 25 screen % rows are left under the banner, so its first lines "
    "scroll away";
inline constexpr std::string_view kHintLongVerse = "shorten it, or split it into two verses";
// The % is how many bytes follow the byte 26.
inline constexpr std::string_view kEndOfData = "byte 26 ends the data here; the % bytes after it are never read";
inline constexpr std::string_view kHintEndOfData = "remove the byte 26 (it may only be the file's last byte)";
// Opens a quotation mark that it does not close, like kControlByte's parenthesis below.
inline constexpr std::string_view kUtf8 = "UTF-8 sequence; VORLIX shows code page 437: \"";
inline constexpr std::string_view kHintUtf8 = "convert the line to code page 437: vqt fix";
inline constexpr std::string_view kWideLine = "line is % columns wide; it wraps on an 80-column screen";
inline constexpr std::string_view kHintWideLine = "break it at a blank into lines of at most 79 columns";
inline constexpr std::string_view kControlByte = "byte % acts on the screen (";
inline constexpr std::string_view kHintControlByte = "remove the byte or write it as text";
inline constexpr std::string_view kZeroByte = "byte 0 vanishes; VORLIX reads the line without it";
inline constexpr std::string_view kHintZeroByte = "remove the byte";
// The four pick texts pair for agreement: "pick %" goes with kEndsWithOne ("ends"), and "picks %"
// for a range goes with kEndsWith ("end").
inline constexpr std::string_view kPicksFail = "pick % ";
inline constexpr std::string_view kPicksFailRange = "picks % ";
inline constexpr std::string_view kEndsWith = "end with \"";
inline constexpr std::string_view kEndsWithOne = "ends with \"";
// Opens a quotation for the report's text; kNotOpenable likewise opens a parenthesis.
inline constexpr std::string_view kReportPrefix = "the error report \"";
inline constexpr std::string_view kNotOpenable = "VORLIX cannot open this file by that name (";
inline constexpr std::string_view kHintNotOpenable = "name the file VORQUOTE.VQT in a directory VORLIX can reach (8.3 names, no hidden directories)";
inline constexpr std::string_view kSummaryVerses = " verses, line 4 says ";
inline constexpr std::string_view kSummaryVerse = " verse, line 4 says ";
// kSummaryNothing and kSummaryOk are summary pieces; kSummaryOk begins with ": ", so it follows a
// name.
inline constexpr std::string_view kSummaryNothing = "nothing";
inline constexpr std::string_view kSummaryOk = ": ok";

// The header an edit relies on: what is wrong with it, naming the line.
inline constexpr std::string_view kFieldSignature = "the signature";
// The kField texts are names for the field slots (%) of the kShape texts below.
inline constexpr std::string_view kFieldScreenOption = "the screen option (CLS or NOCLS)";
inline constexpr std::string_view kFieldColor = "the colour (0 to 31)";
inline constexpr std::string_view kFieldCount = "the verse count";
// Two % marks: the line number, then the field name.
inline constexpr std::string_view kShapeMissing = "the file ends before line %, % (a header line is missing)";
// Three % marks: the field, the line it is read from, the line where it belongs.
inline constexpr std::string_view kShapeMoved = "% is read from line %, not from line % (a line end is not CR LF)";
// The kShapeShared and kShapeBlank texts each take a line number, then a field name.
inline constexpr std::string_view kShapeSharedBefore = "line % holds more than one header field: % begins in its middle";
inline constexpr std::string_view kShapeSharedAfter = "line % holds more than %: another header field shares it";
inline constexpr std::string_view kShapeBlank = "line % is blank where % belongs (is a line too many above it?)";
inline constexpr std::string_view kShapeNotNumber = "line % should hold %, a plain number, but begins with %; is a header line missing above it?";
// Three % marks: the file name, the verse count it would reach, the limit.
inline constexpr std::string_view kAddTooMany = "%: the file would hold % verses, but VORLIX picks among at most %; nothing written: split the file, or start a new one with 'vqt new'";
// Edits refused for what the file would lose.
inline constexpr std::string_view kNotRegular = "% is %, not a regular file; vqt edits only regular files, nothing written";
inline constexpr std::string_view kWriteProtected = "% is write-protected; nothing written (--force replaces it all the same)";
// Singular and plural forms; the second % is how many other names the file has.
inline constexpr std::string_view kOtherNameOne = "% has % other name (a hard link), which would keep the old text; nothing written (--force writes it all the same)";
inline constexpr std::string_view kOtherNames = "% has % other names (hard links), which would keep the old text; nothing written (--force writes it all the same)";
// kLostOwner and kLostMode fill the second % of kWouldLose; kLostOwner itself takes a user, then a
// group.
inline constexpr std::string_view kLostOwner = "its owner and group (user %, group %)";
inline constexpr std::string_view kLostMode = "its mode %";
inline constexpr std::string_view kWouldLose = "% would lose % (it is not yours to give them); nothing written (--force writes it all the same)";
inline constexpr std::string_view kNotRegularCheck = "this is %, not a regular file: VORLIX reads whatever it gives at that moment";
inline constexpr std::string_view kHintNotRegular = "keep the verses in a regular file";
// The % is the file's name, as in kAddWorse.
inline constexpr std::string_view kFixNoBetter = "%: the fixed file would read worse than the old one; nothing written (please report this)";
inline constexpr std::string_view kAddWorse = "%: the new file would have errors; nothing written (please report this)";
// Begins with a blank, so it follows directly after a text naming the line.
inline constexpr std::string_view kKeptLine = " left as it is: read as UTF-8 it holds characters that are neither in code page 437 nor typographic punctuation (--force converts it, writing '?' for them)";
// Begins with "; ", so it follows a kShape finding.
inline constexpr std::string_view kShapeRefused = "; nothing written: lines 1 to 4 must hold the signature, CLS or NOCLS, the colour and the count, one a line";

}  // namespace vqt::texts
