#pragma once
// The keys that move the highlight of a vertical menu or the current field of a panel: Up and
// Down step within first..last, Home and End go to the first and the last; in a menu a digit
// also picks an item.
#include "ui/toolkit.h"

namespace qv {

// True when `k` was Up, Down, Home or End (and `item` has been moved within first..last).
inline bool MoveHighlight(char k, int& item, int first, int last) {
    if (k == key::Down) {
        if (item < last) ++item;
    } else if (k == key::Up) {
        if (item > first) --item;
    } else if (k == key::Home) {
        item = first;
    } else if (k == key::End) {
        item = last;
    } else {
        return false;
    }
    return true;
}

// A menu of `count` items numbered from 1: also a digit 1..count picks an item. True when `k`
// was one of its keys (and `item` has been moved).
inline bool MoveMenuItem(char k, int& item, int count) {
    if (k >= '1' && k <= '0' + count) {
        item = k - '0';
        return true;
    }
    return MoveHighlight(k, item, 1, count);
}

} // namespace qv
