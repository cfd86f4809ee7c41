/* Price data files: one access layer over seven formats, the text price
 * format with its column description file, and two general text utilities.
 *
 * File-type keys (letter case ignored) and format codes:
 *   "CSI" 1, "CT" 2, "DJ" 3, "FS" 4, "TC" 5, "TT" 6; any other key is 7, the
 *   text price format, and is then the name of its column description file
 *   (for example "TXTINFO.TXT"), read from the same folder as the price files.
 * tqFILElist writes nothing, creates no file and returns 0 for "FS", "TT" and
 * text keys, which keep no catalogue.
 *
 * Folder and file name are joined with one "/" unless the folder is empty or
 * already ends in "/".
 *
 * Reads (start, count, allocate): start counts records from 0 in file order, a
 * negative start reads the last records; a negative count means all records,
 * at most 16000 counted from the start of the file. With allocate non-zero the
 * reader allocates the bar set itself (tqAllocBars; the record must not hold
 * storage then), with allocate 0 the caller's datasize limits the bars stored.
 *
 * Text price files: lines end with LF or CR LF, the last line may lack its
 * end; a line holds at most 254 characters and a longer one is read as
 * several lines (at most 79 for the column description file). Price, volume
 * and open-interest columns are read as decimal numbers: leading blanks, an
 * optional sign, digits with an optional point and exponent; the number ends
 * at the first character that cannot continue it, and text without a number
 * reads as 0 ("NaN", "inf" and "0x1A" included: the last reads as its 0).
 * A number beyond the range of a single float also reads as 0.
 */
#ifndef TQCORE32_FILES_H
#define TQCORE32_FILES_H

#include "core.h"

TQ_BEGIN_DECLS

/* Column description of text price files. Column numbers count from 1;
 * 0 means the file has no such column. */
typedef struct TqTxtInfo {
    char delimit[16];  /* set of delimiter characters, NUL-terminated (at most 15) */
    int16_t skip;      /* header lines at the top of the price file */
    int16_t dt;        /* date column */
    int16_t ti;        /* time-of-day column */
    int16_t op;        /* open */
    int16_t hi;        /* high */
    int16_t lo;        /* low */
    int16_t cl;        /* close */
    int16_t vol;       /* volume */
    int16_t oi;        /* open interest */
    int16_t dtformat;  /* date text code 1 to 12, 0 = none */
    int16_t tiformat;  /* time text code 1 to 4, 0 = none */
} TqTxtInfo;

/* ---- access layer ------------------------------------------------------- */

/* Format code 1 to 7 of a file-type key. */
TQ_API int16_t tqFILEtype(const char *key);
/* Record number of the first record at or after the date and time (a valid
 * start for tqFILEread on the same file without blank lines), or a negative
 * status. Both found values are set to 0 first; either may be absent. */
TQ_API int32_t tqFILEfindrec(const char *key, const char *folder, const char *name, uint16_t date,
                             uint16_t time, uint16_t *founddate, uint16_t *foundtime);
/* Catalogue of the securities in the folder, written to outfile (appended to
 * when append is non-zero). Text files keep no catalogue: nothing is written
 * and no file is created. */
TQ_API int16_t tqFILElist(const char *key, const char *folder, const char *outfile, int16_t append);
TQ_API int16_t tqFILEread(const char *key, TqBars *bars, const char *folder, const char *name,
                          int32_t start, int16_t count, int16_t allocate);
/* The bar set's header as sixteen labelled lines; -2 if outfile cannot be opened. */
TQ_API int16_t tqFILEprintinfo(const TqBars *bars, const char *outfile, int16_t append);

/* ---- vendor price files ---------------------------------------------------
 * Each format has a read, a find and (where it keeps a catalogue) a list
 * operation; the access layer passes its calls on to them unchanged. Reads
 * take a folder, a name that selects the security, start, count and allocate
 * as above; finds return the number of the first record at or after the
 * date (and time, where the format stores one), a valid start for the read,
 * or a negative status, and store the record's date (and time) in the found
 * values that are given.
 *
 * Catalogues and data files are looked up by their name as given first and
 * then without regard to letter case ("master" finds MASTER or Master).
 * Numbers in Microsoft Binary Format that have no finite single form read as
 * 0. A negative count never reads more records than the data file's size can
 * hold, so a damaged record count cannot size the bar set. */

/* MetaStock/CompuTrac: catalogues "master" (F<n>.DAT) and "xmaster"
 * (F<n>.MWD). A name selects the security by its name, symbol or data file
 * name. -8 when no catalogue names it, -4 when its records have no known
 * layout (a master entry of a field count outside 5 to 7, 6 to 8 for
 * intraday, and no column description F<n>.DOP), -2 when the data file
 * cannot be opened, -9 (read) when start is beyond the last record or
 * (find) the date and time are after the last record. */
TQ_API int16_t tqCTread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                        int16_t allocate);
TQ_API int32_t tqCTfindrec(const char *folder, const char *name, uint16_t date, uint16_t time,
                           uint16_t *founddate, uint16_t *foundtime);
TQ_API int16_t tqCTlist(const char *folder, const char *outfile, int16_t append);

/* CSI: catalogue "qmaster" of up to 120 securities, data files F001.DTA on.
 * A name selects by symbol, name or data file name. */
TQ_API int16_t tqCSIread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                         int16_t allocate);
TQ_API int32_t tqCSIfindrec(const char *folder, const char *name, uint16_t date, uint16_t *founddate);
TQ_API int16_t tqCSIlist(const char *folder, const char *outfile, int16_t append);

/* Dow Jones: catalogue "mapinfo.dat"; the name is the data file name, base
 * "." kind letter, layout digit, frequency letter (IBM.S0D), each of the
 * characters + < > | = ; \ / in it written as the digits 1, 2, ... */
TQ_API int16_t tqDJread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                        int16_t allocate);
TQ_API int32_t tqDJfindrec(const char *folder, const char *name, uint16_t date, uint16_t *founddate);
TQ_API int16_t tqDJlist(const char *folder, const char *outfile, int16_t append);

/* FutureSource: the name is the data file; fraction table "fsfracs.fil" and
 * the volume file (the name with its last two characters made "VI") beside
 * it. A fraction record with a divisor or denominator of 0 reads as 1. */
TQ_API int16_t tqFSread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                        int16_t allocate);
TQ_API int32_t tqFSfindrec(const char *folder, const char *name, uint16_t date, uint16_t time,
                           uint16_t *founddate, uint16_t *foundtime);

/* TeleChart: the name without ".NDX"; catalogue "basename". */
TQ_API int16_t tqTCread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                        int16_t allocate);
TQ_API int32_t tqTCfindrec(const char *folder, const char *name, uint16_t date, uint16_t *founddate);
TQ_API int16_t tqTClist(const char *folder, const char *outfile, int16_t append);

/* TechTools: the name is the data file. */
TQ_API int16_t tqTTread(TqBars *bars, const char *folder, const char *name, int32_t start, int16_t count,
                        int16_t allocate);
TQ_API int32_t tqTTfindrec(const char *folder, const char *name, uint16_t date, uint16_t *founddate);

/* ---- text price files ----------------------------------------------------- */

/* Reads a column description file of "key = value" lines; -2 (record
 * untouched) when it cannot be opened. */
TQ_API int16_t tqTXTreadinfo(const char *folder, const char *name, TqTxtInfo *info);
/* Writes the twelve-line description file (spaces of delimit written as "_"),
 * replacing an existing file only once the new one is complete. The record
 * is not changed. */
TQ_API int16_t tqTXTwriteinfo(const char *folder, const char *name, const TqTxtInfo *info);
/* Reads bars from a text price file: record numbers count the lines after the
 * header lines from 0, blank lines included; a negative start reads the last
 * non-blank lines. */
TQ_API int16_t tqTXTread(TqBars *bars, const char *folder, const char *name, const TqTxtInfo *info,
                         int32_t start, int16_t count, int16_t allocate);
/* Number of the first record (non-blank lines after the header lines,
 * counted from 0) whose date is later than date, or equal with a time at or
 * after time; -9 when there is none, -2 when the file cannot be opened. */
TQ_API int32_t tqTXTfindrec(const char *folder, const char *name, const TqTxtInfo *info,
                            uint16_t date, uint16_t time, uint16_t *founddate, uint16_t *foundtime);
/* Reads columns first to last of every non-blank line at or after line skip
 * of a delimited text file into a new float matrix (tqAllocArrayM, one row
 * per line). -1 when last < first, -2 when the file cannot be opened, -3
 * when the matrix cannot be allocated or would exceed 65535 rows. */
TQ_API int16_t tqTXT2Array(const char *path, TqArray *matrix, const char *delimit, int16_t skip,
                           int16_t firstcol, int16_t lastcol);
/* Writes rows firstrow to lastrow of arrays under a template. Conversions run
 * from "%" to the first of f, i, r, u: "%[flags][width][.precision]f" a
 * float array item, "%[flags][width]i" or "u" an integer array item,
 * "%YMD/i", "%CYMD/i", "%MDY/i", "%MDCY/i", "%DMY/i", "%DMCY/i" a date in
 * that layout with separator "/" (none when the letter follows the name),
 * "%HMS:i" and "%HM:i" a time, "%[flags][width]r" the row number; "%%" is
 * "%". Every f, i and u conversion takes the next TqArray * argument, in
 * order. A conversion of any other form, and a "%" in the header other than
 * "%%", is written as it stands. Widths above 255 and precisions above 99 are
 * not a known form. The header (may be null) is written first. */
TQ_API int16_t tqArrayPrintf(const char *outfile, int16_t append, int16_t firstrow, int16_t lastrow,
                             const char *header, const char *templ, ...);

TQ_END_DECLS

#endif
