/* Chart engine: chart description, layout, painting onto a caller's drawing
 * surface, and point-and-figure conversion. */
#ifndef TQCORE32_CHART_H
#define TQCORE32_CHART_H

#include "core.h"

TQ_BEGIN_DECLS

/* The drawing surface the chart engine paints on. Coordinates are device
 * pixels, x to the right and y downwards, relative to the origin last set.
 * Colours are 0x00BBGGRR. Pen styles: 0 solid, 1 dashed, 2 dotted, 3 dash-dot,
 * 4 dash-dot-dot, 5 none. A rectangle spans its corners in either order and
 * leaves out its right column and bottom row; clip boxes follow the same rule
 * and are given in device pixels, whatever the origin. */
typedef struct TqSurface {
    void *ctx;                                   /* the caller's canvas */
    int16_t (*pixelsPerInchY)(void *ctx);        /* vertical resolution, for the font height */
    void (*save)(void *ctx);                     /* push pen, brush, font, text colours, clip, origin */
    void (*restore)(void *ctx);                  /* pop what the matching save pushed */
    void (*setPen)(void *ctx, int16_t style, int16_t width, uint32_t color); /* style 5 = null pen */
    void (*setBrush)(void *ctx, uint32_t color); /* solid fill */
    void (*setPatternBrush)(void *ctx, const uint8_t rows[8]); /* bit 0 -> text colour, 1 -> text background */
    void (*setTextColor)(void *ctx, uint32_t color);
    void (*setTextBackground)(void *ctx, uint32_t color);     /* text is written on an opaque background */
    void (*setFont)(void *ctx, int16_t pixelHeight);          /* the fixed-pitch chart font */
    void (*textExtent)(void *ctx, const char *text, int16_t length, int16_t *width, int16_t *height);
    void (*textOut)(void *ctx, int16_t x, int16_t y, const char *text, int16_t length); /* top-left corner */
    void (*moveTo)(void *ctx, int16_t x, int16_t y);
    void (*lineTo)(void *ctx, int16_t x, int16_t y);          /* the end point itself is not drawn */
    void (*rectangle)(void *ctx, int16_t left, int16_t top, int16_t right, int16_t bottom); /* right, bottom excluded */
    void (*polygon4)(void *ctx, const int16_t xy[8]);         /* filled with the brush, outlined with the pen */
    void (*getClip)(void *ctx, int16_t box[4]);               /* left, top, right, bottom */
    void (*setClip)(void *ctx, const int16_t box[4]);
    void (*setOrigin)(void *ctx, int16_t x, int16_t y);       /* coordinates are relative to it from then on */
} TqSurface;

/* Value of `magic` in an initialised chart screen. */
#define TQ_CHART_MAGIC 12345
/* Number of stacked panes a chart can hold. */
#define TQ_CHART_PANES 8

/* One line of a chart: a price series or an indicator array drawn in one of
 * eight styles (1 high-low-close bars, 2 open-high-low-close bars,
 * 3 candlesticks, 4 histogram, 5 line, 6 dots, 7 filled area, 8 signal
 * arrows) in one of the panes. */
typedef struct TqChartLine {
    TqArray data;      /* series of types 4 to 8 (a copy of the record; values not copied) */
    TqBars bars;       /* bars of types 1 to 3 and 8, and for the date strip */
    int16_t pane;      /* 0 to 7 */
    int16_t linetype;  /* 1 to 8 */
    float min, max;    /* 0 and 0: range of the data; 1 and 1: the pane's common range */
    uint32_t color, color2, color3; /* meaning depends on linetype */
} TqChartLine;

/* One horizontal reference line. */
typedef struct TqChartGridLine {
    int16_t pane;      /* 0 to 7 */
    float value;       /* where the line is drawn */
    float min, max;    /* value range of the pane's height used to place it */
    uint32_t color;
    int32_t style;     /* pen style code */
} TqChartGridLine;

/* A chart: its rectangle, titles, colours, options and line tables. */
typedef struct TqChartScreen {
    int16_t magic;      /* TQ_CHART_MAGIC once initialised */
    int16_t scalepos;   /* value scale column: 0 none, 1 left, 2 right */
    int16_t dateaxis;   /* date strip: 0 none, 1 automatic, 2 month initials, 3 month
                           abbreviations, 4 month names, 5 day and month at each week's end */
    int16_t vgridstyle; /* pen style of the vertical grid lines */
    int16_t hgridstyle; /* pen style of the automatic horizontal grid lines */
    int16_t perscreen;  /* bar slots across the plot; 0 = chosen by tqChartSetup */
    int16_t first;      /* first visible bar */
    int16_t last;       /* last visible bar */
    int16_t nlines;
    int16_t ngrids;
    int16_t maxlines;
    int16_t maxgrids;
    int16_t left, top, right, bottom; /* the chart's rectangle, edges included */
    char title[160];    /* a leading "^" centres it */
    char footer[160];   /* a leading "^" centres it */
    uint32_t titlecolor;
    uint32_t backcolor;
    uint32_t labelcolor;
    uint32_t framecolor;
    uint32_t gridcolor;
    TqChartLine *lines;      /* maxlines entries, owned by the screen */
    TqChartGridLine *grids;  /* maxgrids entries, owned by the screen */
    int16_t paneweight[TQ_CHART_PANES]; /* relative pane heights; 0 = unused pane */
} TqChartScreen;

/* What tqChartSetup works out and tqChartPaint and tqChartPosition read. */
typedef struct TqChartLayout {
    int16_t total;       /* bars of the chart */
    int16_t barwidth;    /* pixels per bar slot (set by tqChartPaint) */
    int16_t plottop, plotbottom;
    int16_t plotleft, plotright;
    int16_t scalex;      /* x of the value labels */
    int16_t scaleedge;   /* x of the edge between scale column and panes */
    int16_t firstbarx;   /* left edge of the first bar slot (set by tqChartPaint) */
    int16_t panetop[TQ_CHART_PANES + 1]; /* entry p+1 less 2 is the bottom of pane p */
    float panemin[TQ_CHART_PANES];
    float panemax[TQ_CHART_PANES];
    int16_t charwidth, charheight;
    TqBars datebars;     /* bar set used for the date strip */
} TqChartLayout;

TQ_API int16_t tqChartScreenInit(TqChartScreen *screen, int16_t maxlines, int16_t maxgrids);
TQ_API void tqChartScreenClose(TqChartScreen *screen);
/* pane 1 to 8, linetype 1 to 8; -1 for others, -12 uninitialised, -13 table full. */
TQ_API int16_t tqChartLineDef(TqChartScreen *screen, int16_t pane, const TqArray *data,
                              const TqBars *bars, float min, float max, int16_t linetype,
                              uint32_t color, uint32_t color2, uint32_t color3);
/* pane 1 to 8; -1 for others, -12 uninitialised, -14 table full. */
TQ_API int16_t tqChartGridDef(TqChartScreen *screen, int16_t pane, float value, float min,
                              float max, uint32_t color, int32_t style);
TQ_API int16_t tqChartSetup(TqSurface *surface, TqChartScreen *screen, TqChartLayout *layout);
/* 1 when (x, y) lies in the plot area, else 0 (outputs then unchanged). */
TQ_API int16_t tqChartPosition(const TqChartScreen *screen, const TqChartLayout *layout,
                               int16_t x, int16_t y, int16_t *bar, int16_t *barx,
                               int16_t *pane, float *value);

TQ_API int16_t tqChartPaint(TqSurface *surface, TqChartScreen *screen, TqChartLayout *layout);
/* 0 when drawn, -1 when there is nothing to draw. */
TQ_API int16_t tqChart(TqSurface *surface, const TqArray *data, const TqBars *bars, int16_t first,
                       int16_t last, int16_t perscreen, float min, float max, int16_t left,
                       int16_t top, int16_t right, int16_t bottom, int16_t linetype,
                       uint32_t color, uint32_t color2, uint32_t color3);
TQ_API void tqChartGrid(TqSurface *surface, float value, float min, float max, int16_t left,
                        int16_t top, int16_t right, int16_t bottom, uint32_t color,
                        int16_t style);

/* Point and figure: one column bar per column and, per input bar, its column
 * number. Both outputs are allocated here and freed by the caller after a
 * result of 0 or -1. */
TQ_API int16_t tqBars2PNF(const TqBars *bars, TqBars *columns, TqArray *map, float box,
                          float reversal, int16_t start);
TQ_API int16_t tqBars2PNFhilo(const TqBars *bars, TqBars *columns, TqArray *map, float box,
                              float reversal, int16_t start);
/* Writes the columns as a text chart of "X", "O" and blanks under a price scale. */
TQ_API int16_t tqPNFchart(const TqBars *columns, float box, const char *path, int16_t append);

TQ_END_DECLS

#endif
