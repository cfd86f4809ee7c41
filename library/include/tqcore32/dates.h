/* Day numbers, time numbers and their text forms.
 *
 * Day number: unsigned 16-bit, day 1 = 1 January 1961, 0 = no date. Every
 * year divisible by 4 is a leap year (2100 included); 65535 falls in June 2140.
 *
 * Time number: unsigned 16-bit count of 2-second steps since midnight,
 * hours * 1800 + minutes * 30 + seconds / 2; 0 is midnight or no time.
 *
 * Year arguments: above 1900 a full year; 1900 or less an offset from 1900,
 * where 0 to 60 mean 2000 to 2060 (so 5, 105 and 2005 all mean 2005).
 *
 * Date text codes (every field two digits, "/" = the caller's separator):
 *   1 YY/MM/DD   2 YYYY/MM/DD   3 MM/DD/YY   4 MM/DD/YYYY   5 DD/MM/YY
 *   6 DD/MM/YYYY 7 YYMMDD       8 YYYYMMDD   9 MMDDYY      10 MMDDYYYY
 *  11 DDMMYY    12 DDMMYYYY
 * Time text codes: 1 HH:MM:SS  2 HH:MM  3 HHMMSS  4 HHMM
 *
 * Parsing skips leading blanks and one double quote, then reads each field
 * from its fixed position as a whole number of at most two characters
 * (blanks and a sign allowed, reading stops at the first non-digit and at the
 * end of the text). Separator positions are not looked at.
 *
 * Output buffers: a date text needs 11 characters, a time text 9. The first
 * character of the separator text goes between the fields; a null or empty
 * separator text writes the fields with nothing between them.
 */
#ifndef TQCORE32_DATES_H
#define TQCORE32_DATES_H

#include "core.h"

TQ_BEGIN_DECLS

/* Day number of a calendar date; 0 if month or day is 0. A month outside 1 to
 * 12 counts on from the year's January: 13 is January of the next year, -1
 * November of the year before. The low 16 bits of the result are returned. */
TQ_API uint16_t tqYMDToJulian(int16_t year, int16_t month, int16_t day);
/* Full year, month 1 to 12 and day of month of a day number; day number 0 has
 * no calendar date and gives 0, 0, 0. Null pointers are skipped. Returns 0. */
TQ_API int16_t tqJulianToYMD(uint16_t n, int16_t *year, int16_t *month, int16_t *day);
/* Day of week, 0 = Sunday: (n - 1) mod 7 (day 0 gives 6, the day before day 1). */
TQ_API int16_t tqJulianDOW(uint16_t n);
TQ_API uint16_t tqJulianDif(uint16_t a, uint16_t b);
TQ_API uint16_t tqYMDDif(int16_t year1, int16_t month1, int16_t day1,
                         int16_t year2, int16_t month2, int16_t day2);

/* Day number of a date text, or 0 (null text, unknown code, all fields 0). */
TQ_API uint16_t tqDateTxtToJulian(const char *text, int16_t code);
/* 0 when the text is a valid date in the format (or null, or empty after the
 * leading blanks and quote: nothing to validate), -1 when not: unknown code, all fields 0, a full year outside 1961
 * to 2140, a month outside 1 to 12 (month 0 is not a month, whatever the
 * day), a day below 1 or above the month's length (February has 29 days when
 * the two-digit year is divisible by 4). */
TQ_API int16_t tqDateTxtVal(const char *text, int16_t code);
TQ_API uint16_t tqDateTxtDif(const char *textA, const char *textB, int16_t codeA, int16_t codeB);
/* Writes the date text (zeros for day 0, empty for an unknown code) and
 * returns its length. */
TQ_API int16_t tqJulianToDateTxt(uint16_t n, int16_t code, const char *separator, char *out);

TQ_API uint16_t tqHMSToJulian(int16_t hours, int16_t minutes, int16_t seconds);
/* hours = t / 1800, minutes = (t mod 1800) / 30, seconds = 2 * (t mod 30).
 * Null pointers are skipped. Returns 0. */
TQ_API int16_t tqJulianToHMS(uint16_t t, int16_t *hours, int16_t *minutes, int16_t *seconds);
TQ_API uint16_t tqHMSDif(int16_t hours1, int16_t minutes1, int16_t seconds1,
                         int16_t hours2, int16_t minutes2, int16_t seconds2);
/* Time number of a time text, or 0 (null text, unknown code, all fields 0). */
TQ_API uint16_t tqTimeTxtToJulian(const char *text, int16_t code);
/* Writes the time text (empty for an unknown code) and returns its length. */
TQ_API int16_t tqJulianToTimeTxt(uint16_t t, int16_t code, const char *separator, char *out);
TQ_API uint16_t tqTimeTxtDif(const char *textA, const char *textB, int16_t codeA, int16_t codeB);

TQ_END_DECLS

#endif
