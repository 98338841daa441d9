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

} // namespace qv::text
