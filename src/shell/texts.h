#pragma once
// The texts of the title, farewell and failure screens, and of the notice after a failed save.
namespace qv::text {

inline constexpr const char* kTitleName = "                          Q U O R V A N E";
inline constexpr const char* kDisclaimerHeading = "D I S C L A I M E R";
// Exactly 80 characters with its three leading blanks; one more would run onto the next row, where
// kDisclaimer2 goes.
inline constexpr const char* kDisclaimer1 =
    "   Neither the maker nor the author of this program shall be held liable for any";
inline constexpr const char* kDisclaimer2 =
    " damages arising from the use of this program including lost money, damaged";
inline constexpr const char* kDisclaimer3 = "                       hardware, software or health.";
inline constexpr const char* kPressAnyKey = "Press any key to start";

inline constexpr const char* kHaveANice = "HAVE A NICE";
// FarewellScreen writes exactly seven rows, 7 to 13, and Shutdown keeps 13 rows, so a change of
// height must be made there too.
inline constexpr const char* kBucks[7] = {
    "                     $$$$   $   $   $$    $   $    $$$",
    "                     $   $  $   $  $  $   $  $    $   $",
    "                     $ $$   $   $  $      $ $      $$ ",
    "                     $$     $   $  $      $$         $",
    "                     $ $$   $   $  $      $ $         $",
    "                     $   $  $   $  $  $   $  $    $   $",
    "                     $$$$    $$$    $$    $   $    $$$",
};

// FailureLine picks one of these four by code; other codes get a sentence with their number.
inline constexpr const char* kFailureDrive =
    "A Disk Drive Problem Occured! Please check if drive door is closed!";
inline constexpr const char* kFailureWriteProtected = "The disk in the current drive is write protected!";
inline constexpr const char* kFailurePaper = "The Printer Is Out of Paper";
inline constexpr const char* kFailurePrinter =
    "Printer Problem Occured! Please check if the cable is connected!";
inline constexpr const char* kCorrectAndRestart = "Please correct the problem and restart the program.";

// The one line on the normal screen when the settings cannot be saved at the end: the name of
// the settings file goes before the first, after the second, and the failure code follows.
inline constexpr const char* kSettingsWriteProtected = " is write-protected: the settings were not saved";
inline constexpr const char* kSettingsNotSaved = "the settings could not be saved to ";

} // namespace qv::text
