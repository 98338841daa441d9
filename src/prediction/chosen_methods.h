#pragma once
#include "analysis/method.h"
#include "platform/one_based.h"

namespace qv {

// The methods the predictions use: the best-rated ones and up to ten typed by the user.
struct ChosenMethods {
    int bestMethodCount = 10; // 0..99, saved
    OneBased<MethodId, 10> methodSlots;
};

} // namespace qv
