#pragma once
// Time texts of the attendance library: "hh:mm" texts (punch times may carry seconds)
// read as minutes, and what a user typed into a time box turned into a tidy time text.
#include <QString>
#include <cstdint>

namespace zk_Kq_Ocx {

// Minutes of a time text; a part that does not read as a number counts 0. Seconds after a
// second colon are dropped. Never fails.
int16_t getMinutes(const QString& text);

namespace detail {
// getMinutes by reading each part as a number, whatever the text: the reference its
// quick reading of plain times is tested against.
int16_t parsedMinutes(const QString& text);
}  // namespace detail

// The typed text as a time: "00:00" for an empty or untouched box, "23:59" for "24:00",
// "hh:mm" with the minutes carried into the hours, the minutes form "h:mm" for a text
// without hours; "-1" when the text is no time.
QString getTimeText(const QString& text);

// True for a time a user left unset: empty, or the untouched box's blanks and colon ("  :  ").
bool isBlankTime(const QString& text);

}  // namespace zk_Kq_Ocx
