/* Arrays, bar sets, status codes and float format conversion. */
#ifndef TQCORE32_CORE_H
#define TQCORE32_CORE_H

#include <stdint.h>
#include <stddef.h>

#ifdef __cplusplus
#define TQ_BEGIN_DECLS extern "C" {
#define TQ_END_DECLS }
#else
#define TQ_BEGIN_DECLS
#define TQ_END_DECLS
#endif

/* Marks an exported function; everything else in the library is hidden. */
#if defined(__GNUC__) || defined(__clang__)
#define TQ_API __attribute__((visibility("default")))
#else
#define TQ_API
#endif

TQ_BEGIN_DECLS

/* Status codes returned by every library function. */
enum {
    TQ_OK = 0,
    TQ_ERR_PARM = -1,
    TQ_ERR_FILE_OPEN = -2,
    TQ_ERR_MALLOC = -3,
    TQ_ERR_FILE_READ = -4,
    TQ_ERR_FILE_WRITE = -5,
    TQ_ERR_FILE_SEEK = -6,
    TQ_ERR_FILE_EXISTS = -7,
    TQ_ERR_FILE_NOT_FOUND = -8,
    TQ_ERR_RECORD_NOT_FOUND = -9,
    TQ_ERR_NO_GRAPHICS = -10,
    TQ_ERR_NO_FONTS = -11,
    TQ_ERR_CHART_UNINIT = -12,
    TQ_ERR_MAX_LINES = -13,
    TQ_ERR_MAX_GRIDS = -14
};

/* A typed view of a run of numbers. Item i is the element at
 * base + (i * stride + column) elements of the array's type. */
typedef struct TqArray {
    void *base;       /* element 0 of the underlying block */
    uint16_t length;  /* number of items (rows) */
    int16_t stride;   /* distance between items, in elements */
    int16_t column;   /* position of this array's element within a row */
    int16_t intflag;  /* 0 = single float, otherwise unsigned 16-bit integer */
} TqArray;

/* Header codes. */
enum { TQ_FREQ_UNKNOWN = 0, TQ_FREQ_INTRADAY, TQ_FREQ_DAILY, TQ_FREQ_WEEKLY,
       TQ_FREQ_MONTHLY, TQ_FREQ_QUARTERLY, TQ_FREQ_YEARLY };
enum { TQ_TYPE_UNKNOWN = 0, TQ_TYPE_CSI, TQ_TYPE_COMPUTRAC, TQ_TYPE_DOWJONES,
       TQ_TYPE_FUTURESOURCE, TQ_TYPE_TELECHART, TQ_TYPE_TECHTOOLS, TQ_TYPE_TEXT };

/* A bar set: eight arrays and a header describing where the bars came from. */
typedef struct TqBars {
    TqArray date;     /* day numbers, 16-bit integers */
    TqArray time;     /* times of day in 2-second units, 16-bit integers */
    TqArray open;
    TqArray high;
    TqArray low;
    TqArray close;
    TqArray volume;
    TqArray openint;
    int16_t barsize;  /* bars in use */
    int16_t datasize; /* bars allocated */
    int32_t reccnt;   /* records in the source file */
    char path[80];
    char name[32];
    char description[32];
    char symbol[16];
    char cusip[12];
    uint16_t begindate;
    uint16_t enddate;
    int16_t frequency;
    int16_t datatype;
    int16_t optiontype; /* 0 none, 1 call, 2 put */
    uint16_t deliverydate;
    float strikeprice;
    int16_t type;       /* source file format code */
} TqBars;

/* The one-block layout holds at most this many bars (n * 28 < 65000). */
#define TQ_ONE_BLOCK_MAX_BARS 2321

TQ_API int16_t tqAllocArray(TqArray *array, uint16_t n);
TQ_API int16_t tqAllocArrayI(TqArray *array, uint16_t n);
TQ_API int16_t tqAllocArrayM(TqArray *array, int16_t columns, uint16_t rows);
TQ_API int16_t tqAllocArrayIM(TqArray *array, int16_t columns, uint16_t rows);
TQ_API void tqFreeArray(TqArray *array);
TQ_API void tqFreeArrayI(TqArray *array);
TQ_API float tqGetArrayItem(const TqArray *array, uint16_t index);
TQ_API float tqGetArrayItemM(const TqArray *array, int16_t column, uint16_t index);
TQ_API void tqSetArrayItem(TqArray *array, uint16_t index, float value);
TQ_API void tqSetArrayItemM(TqArray *array, int16_t column, uint16_t index, float value);

TQ_API int16_t tqAllocBars(TqBars *bars, uint16_t n);
TQ_API int16_t tqReSizeBars(TqBars *bars, uint16_t n);
TQ_API int16_t tqReAllocBars(TqBars *bars, uint16_t n);
TQ_API void tqFreeBars(TqBars *bars);

/* Copies the code's message into text (which must hold 20 characters) and
 * returns the message length. */
TQ_API int16_t tqErrDesc(int16_t code, char *text);
/* The first n decimal digits of the fractional part of value, made positive. */
TQ_API int32_t tqDecimals(double value, int16_t n);
/* IEEE single <-> Microsoft Binary Format single (four bytes each). */
TQ_API int16_t tqIEEEtoMS(const float *source, float *destination);
TQ_API int16_t tqMStoIEEE(const float *source, float *destination);

TQ_END_DECLS

#endif
