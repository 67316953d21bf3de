#pragma once
// Calendar days as the date fields hold them: a day number counts days with
// 1 January 0001 as day 1 in the proleptic Gregorian calendar.
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

int32_t DayNumber(int year, int month, int day);
void DayToDate(int32_t dayNumber, int& year, int& month, int& day);
int32_t Today();
std::string DayToText(int32_t dayNumber); // "dd.mm.yyyy"
// Parses "dd.mm.yyyy" (one-digit day and month allowed); false when it is not a date.
bool TextToDay(std::string_view text, int32_t& dayNumber);
// Day number of 30 December 1899: a date read as a number is its distance from it.
inline constexpr int32_t kDateZeroDay = 693594;

} // namespace store
