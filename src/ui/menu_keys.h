#pragma once
// The keys that move the highlight of a vertical menu of `count` items: a digit picks an item,
// Up and Down step within 1..count, Home and End go to the first and the last item.
#include "ui/toolkit.h"

namespace qv {

// True when `k` was one of them (and `item` has been moved).
inline bool MoveMenuItem(char k, int& item, int count) {
    if (k >= '1' && k <= '0' + count) {
        item = k - '0';
    } else if (k == key::Down) {
        if (item < count) ++item;
    } else if (k == key::Up) {
        if (item > 1) --item;
    } else if (k == key::Home) {
        item = 1;
    } else if (k == key::End) {
        item = count;
    } else {
        return false;
    }
    return true;
}

} // namespace qv
