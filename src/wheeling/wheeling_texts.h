#pragma once
// The texts of the wheeling subsystem.
#include <string_view>

namespace qv::text {

// The wheel report: "   Wheel 10 numbers to pick 6, guarantee 4" and "Total 210 combinations checked".
inline constexpr std::string_view kWheelHeading = "   Wheel ";
inline constexpr std::string_view kNumbersToPick = " numbers to pick ";
inline constexpr std::string_view kGuaranteeIs = ", guarantee ";
inline constexpr std::string_view kTotal = "Total ";
inline constexpr std::string_view kCombinationsChecked = " combinations checked";
// Written instead of the ticket that no longer fits the ticket store; the search ends there.
inline constexpr std::string_view kTicketStoreFull = "Too many tickets to keep! The wheel is not complete.";
// The two refusals of the generator (the screen centres them on the message line).
inline constexpr std::string_view kMoreNumbersOrFewerPicks =
    "Error in Parameters! Please add more Numbers or decrease Picks";
inline constexpr std::string_view kLowerGuarantee = "Error in Parameters! Please decrease Gurantee";

// The WHEELING MENU and its tickets window.
inline constexpr std::string_view kWheelingMenuTitle = "WHEELING MENU";
inline constexpr std::string_view kTicketsIntro[] = {
    " When active, this window will display different",
    " tickets created from numbers in Enter Parameters",
    " window.",
};
inline constexpr std::string_view kPressEnterToWheel = "Press ENTER to wheel numbers";
inline constexpr std::string_view kWheelingPrintTitle = "WHEELING of numbers: ";

// The wheel parameters window.
inline constexpr std::string_view kPicksLabel = "Picks: ";
inline constexpr std::string_view kGuaranteeLabel = "Guarantee: ";
inline constexpr std::string_view kNumberLabel = "Number: ";
inline constexpr std::string_view kEnterMethod = "Enter Method: ";

} // namespace qv::text
