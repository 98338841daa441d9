#pragma once
// The PC keyboard's scan codes of the keys that have no character: a key arrives as a 0 followed
// by its scan code. The terminal maps its keys to them, the key reader maps them to the program's
// key codes, and the test keyboards type them.

namespace qv::scan {

constexpr int F1 = 59; // F2 to F10 follow in order
constexpr int F2 = 60;
constexpr int Home = 71;
constexpr int Up = 72;
constexpr int PgUp = 73;
constexpr int Left = 75;
constexpr int Right = 77;
constexpr int End = 79;
constexpr int Down = 80;
constexpr int PgDn = 81;
constexpr int Insert = 82;
constexpr int Delete = 83;

} // namespace qv::scan
