// Keys: the key codes Input speaks (the window's key codes, SDL's values), so
// code above the host names keys without SDL's header. Letters and digits are
// their lower-case ASCII characters.
#pragma once

namespace host::Key {

// Gives key codes as compile-time integers in two ranges that can't overlap: character keys use
// their ASCII value, below 128, and the rest set bit 30 above a scancode. The values must equal
// SDL's, because they are compared directly with the codes that the Input queue carries.
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Delete = 127;
// The character, not the number: Num0 is 48, so a digit's value is its code minus Num0.
inline constexpr int Num0 = '0';
inline constexpr int Num1 = '1';
inline constexpr int Num2 = '2';
inline constexpr int Num3 = '3';
inline constexpr int Num4 = '4';
inline constexpr int Num5 = '5';
inline constexpr int Num6 = '6';
inline constexpr int Num7 = '7';
inline constexpr int Num8 = '8';
inline constexpr int Num9 = '9';
// Lower-case on purpose: A is 97, and the upper-case character 65 matches no constant here.
inline constexpr int A = 'a';
inline constexpr int B = 'b';
inline constexpr int C = 'c';
inline constexpr int D = 'd';
inline constexpr int E = 'e';
inline constexpr int F = 'f';
inline constexpr int G = 'g';
inline constexpr int H = 'h';
inline constexpr int I = 'i';
inline constexpr int J = 'j';
inline constexpr int K = 'k';
inline constexpr int L = 'l';
inline constexpr int M = 'm';
inline constexpr int N = 'n';
inline constexpr int O = 'o';
inline constexpr int P = 'p';
inline constexpr int Q = 'q';
inline constexpr int R = 'r';
inline constexpr int S = 's';
inline constexpr int T = 't';
inline constexpr int U = 'u';
inline constexpr int V = 'v';
inline constexpr int W = 'w';
inline constexpr int X = 'x';
inline constexpr int Y = 'y';
inline constexpr int Z = 'z';

// Keys without a character: (1 << 30) | their scancode.
inline constexpr int kScancodeMask = 1 << 30;
// Bit 30 is 1073741824, so F1 is 1073741882. F1 to F12 follow the scancodes 58 to 69 without a
// gap.
inline constexpr int F1 = kScancodeMask | 58;
inline constexpr int F2 = kScancodeMask | 59;
inline constexpr int F3 = kScancodeMask | 60;
inline constexpr int F4 = kScancodeMask | 61;
inline constexpr int F5 = kScancodeMask | 62;
inline constexpr int F6 = kScancodeMask | 63;
inline constexpr int F7 = kScancodeMask | 64;
inline constexpr int F8 = kScancodeMask | 65;
inline constexpr int F9 = kScancodeMask | 66;
inline constexpr int F10 = kScancodeMask | 67;
inline constexpr int F11 = kScancodeMask | 68;
inline constexpr int F12 = kScancodeMask | 69;
// The arrows run right, left, down, up in scancode order, so Right is 1073741903 and Up is three
// more.
inline constexpr int Right = kScancodeMask | 79;
inline constexpr int Left = kScancodeMask | 80;
inline constexpr int Down = kScancodeMask | 81;
inline constexpr int Up = kScancodeMask | 82;

}  // namespace host::Key
