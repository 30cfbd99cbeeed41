#pragma once
// The texts of a mission: times as "00:0" + seconds below ten, else "00:" + seconds, in the
// device's number format.
#include <string>

namespace game::mission_texts {

// t rounded to one decimal (halves to even) after its prefix: 2.95 -> "00:03".
std::string Time(float seconds);
// t as it is after its prefix: the allowed time when a mission starts.
std::string TimeUnrounded(float seconds);
// The record line: label + ": 00:0" or ": 00:" + the record.
std::string Record(const std::string& label, float record);
// The record as stored: elapsed seconds rounded to one decimal, halves to even.
float RoundedRecord(float seconds);

}  // namespace game::mission_texts
