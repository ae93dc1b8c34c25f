// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator's key codes, as its key log records them.
#pragma once

#include <cstdint>

namespace calc {

// Key-log codes: one per key; the header is StartMark, the unit, StartValue.
namespace token {
constexpr int16_t Point = 11;
constexpr int16_t Sign = 12;
constexpr int16_t Pi = 13;
constexpr int16_t Delete = 14;
constexpr int16_t Exp = 15;
constexpr int16_t ClearEntry = 16;
constexpr int16_t CancelAll = 17;  // never recorded: CA starts a new log
constexpr int16_t OpenParen = 18;
constexpr int16_t CloseParen = 19;
constexpr int16_t FirstOperator = 20;  // operator Index 0 to 11 is code 20 to 31
constexpr int16_t Equals = 22;
constexpr int16_t StartMark = 32;
constexpr int16_t T = 33;
constexpr int16_t Tan = 34;
constexpr int16_t Cos = 35;
constexpr int16_t Sin = 36;
constexpr int16_t Cot = 37;
constexpr int16_t Sec = 38;
constexpr int16_t Csc = 39;
constexpr int16_t RaDeg = 40;  // D<>R
constexpr int16_t Degrees = 41;
constexpr int16_t Radians = 42;
constexpr int16_t Hyp = 43;
constexpr int16_t Arc = 44;
constexpr int16_t Factorial = 46;
constexpr int16_t Area = 47;       // the circle's area from its diameter
constexpr int16_t PythaOne = 48;   // sqrt(1 - x²)
constexpr int16_t PythaPlus = 49;  // sqrt(1 + x²)
constexpr int16_t Percent = 50;
constexpr int16_t Reciprocal = 51;
constexpr int16_t Square = 52;
constexpr int16_t Cube = 53;
constexpr int16_t TenPower = 54;
constexpr int16_t EPower = 55;
constexpr int16_t NatLog = 56;
constexpr int16_t Log = 57;
constexpr int16_t SquareRoot = 58;
constexpr int16_t CubeRoot = 59;
constexpr int16_t ParenCounter = 60;  // the "(" counter box, which opens a level as "(" does
constexpr int16_t FirstRecall = 61;  // memory m is code 60 + m
constexpr int16_t LastRecall = 93;
constexpr int16_t CircleDn = 137;  // the demonstration curves' functions
constexpr int16_t CircleUp = 138;
constexpr int16_t XTimesGaussian = 139;  // x e^(-x²)
constexpr int16_t Rayleigh = 140;
constexpr int16_t Gauss1 = 141;
constexpr int16_t Gauss2 = 142;
constexpr int16_t Gauss3 = 143;
constexpr int16_t Gauss5 = 144;
constexpr int16_t HistogramQuartic = 145;  // the histogram mode's curve, from its quartic
constexpr int16_t HypOn = 97;  // in the demonstration curves' code lists only
constexpr int16_t ArcOn = 98;
constexpr int16_t StartValue = 99;
constexpr int16_t FirstPaste = 100;  // slot s is code 100 + s; the paste records 101 to 133
constexpr int16_t LastPaste = 134;
}  // namespace token

}  // namespace calc
