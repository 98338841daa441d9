#pragma once
// The methods the predictions use, and how many of each kind there may be.
#include "analysis/method.h"
#include "platform/one_based.h"

namespace qv {

// The most best-rated methods the predictions take.
constexpr int kMostBestMethods = 99;
// The slots for methods the user names.
constexpr int kMethodSlots = 10;

// The methods the predictions use: the best-rated ones and up to ten typed by the user.
struct ChosenMethods {
    int bestMethodCount = 10; // 0..99, saved
    OneBased<MethodId, kMethodSlots> methodSlots;
};

} // namespace qv
