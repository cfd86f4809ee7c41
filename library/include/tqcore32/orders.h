/* The order engine: orders placed between bars, filled bar by bar over one
 * bar set, trades with profit accounting, performance statistics and text
 * reports.
 *
 * Calling order: tqOrderSystemInit, tqProcessOrders once (bar 0 only starts
 * the trade detail file), then repeatedly place orders and call
 * tqProcessOrders for the next bar until it returns 0, then the reports, then
 * tqOrderSystemClose. An order placed while `current` is c is first eligible
 * on bar c + 1.
 *
 * Prices and money are doubles; bar prices are single floats widened to
 * double. Fill prices are put on the tick grid in doubles, with t the tick
 * size and rem the exact remainder of truncating division:
 *   floor(P)   = P - rem(P, t)
 *   nearest(P) = (P + t/2) - rem(P + t/2, t)
 * Decimal ticks have no exact binary form, so floor of a price on the decimal
 * grid usually comes out one tick lower (floor(9.50) with t = 0.01 is 9.49).
 *
 * Tick size: a `ticksize` that is not a positive finite number (0 included)
 * is taken as 0.001, the value tqOrderSystemInit sets; the record's field is
 * left as the caller wrote it.
 *
 * Money in the reports is written as its integer part (truncated toward zero),
 * a point and 2 or 3 decimal digits; a value between -1 and 0 keeps its minus
 * sign ("   -0.25"). Values that are not finite are written as 0.
 */
#ifndef TQCORE32_ORDERS_H
#define TQCORE32_ORDERS_H

#include "core.h"

TQ_BEGIN_DECLS

/* Order and trade codes. */
enum { TQ_ACTION_EXIT = 1, TQ_ACTION_ENTRY = 2 };
enum { TQ_SIDE_BUY = 1, TQ_SIDE_SELL = 2 };           /* trades: 1 long, 2 short */
enum { TQ_ORDER_MARKET = 1, TQ_ORDER_TYPE2 = 2, TQ_ORDER_TYPE3 = 3 };
enum { TQ_POSITION_FLAT = 0, TQ_POSITION_LONG = 1, TQ_POSITION_SHORT = 2 };

/* Flags or-ed into the signal array (chart line type 8). */
enum { TQ_SIGNAL_LONG_ENTRY = 1, TQ_SIGNAL_SHORT_ENTRY = 2, TQ_SIGNAL_BUY_EXIT = 4, TQ_SIGNAL_SELL_EXIT = 8 };

/* The price a market sell order stores: the largest single float. */
#define TQ_MARKET_SELL_PRICE 3.4028234663852886e38

/* One block of performance statistics (long trades, short trades, or both).
 * The two-letter code after a field is its code in tqProfitRpt1. */
typedef struct TqTradeStats {
    double netprofit;       /* NP grossprofit + grossloss */
    double grossprofit;     /* GP sum of winning trades' profits */
    double grossloss;       /* GL sum of losing trades' profits (0 or negative) */
    int32_t totaltrades;    /* NT closed trades; every closed quantity counts once */
    double pctprofitable;   /* PP nwin / totaltrades * 100 */
    int16_t nwin;           /* NW trades with a profit above 0 */
    int16_t nloss;          /* NL trades with a profit below 0 */
    double largestwin;      /* LW */
    double largestloss;     /* LL */
    double avgwin;          /* AW grossprofit / nwin */
    double avgloss;         /* AL grossloss / nloss */
    double winlossratio;    /* WL |avgwin / avgloss| */
    double avgtrade;        /* AT netprofit / totaltrades */
    int16_t maxconsecwin;   /* MW longest run of winners */
    int16_t maxconsecloss;  /* ML longest run of losers */
    double avgbarswin;      /* WS bars held by winners / nwin, whole bars */
    double avgbarsloss;     /* LS bars held by losers / nloss, whole bars */
    double maxdrawdown;     /* MD most negative trade drawdown (0 or negative) */
    double profitfactor;    /* PF |grossprofit / grossloss| */
    double maxcontracts;    /* MC largest open quantity of the block's side */
    double accountsize;     /* AS |maxdrawdown| / (marginpct / 100) */
    double returnonaccount; /* RA netprofit * 100 / accountsize */
    double prr;             /* PR pessimistic return ratio */
    double openprofit;      /* profit of the open position at the last processed bar */
    int16_t barswin;        /* bars held by all winners (stops at 32767) */
    int16_t barsloss;       /* bars held by all losers (stops at 32767) */
    int16_t consecwin;      /* current run of winners */
    int16_t consecloss;     /* current run of losers */
} TqTradeStats;

/* A pending order. */
typedef struct TqOrder {
    char name[20];       /* copied into the trade it opens or closes */
    char fromentry[20];  /* exits: name of the entry whose trades it closes; empty = any */
    int32_t quantity;
    int16_t action;      /* 2 entry, 1 exit */
    int16_t side;        /* 1 buy, 2 sell */
    double price;        /* market orders: 0 (buy) or TQ_MARKET_SELL_PRICE (sell) */
    int16_t ordertype;   /* 1 market, 2 and 3 priced */
    int16_t onebar;      /* non-zero: lives for one processed bar only */
    uint16_t date;       /* date and time of bar `current` when placed */
    uint16_t time;
    int16_t done;        /* 1 once filled (exits) or cancelled */
} TqOrder;

/* An open trade. */
typedef struct TqTrade {
    char name[20];       /* name of the entry order */
    int16_t bar;         /* entry bar index */
    int16_t side;        /* 1 long, 2 short */
    uint16_t date;       /* entry bar's date and time */
    uint16_t time;
    double price;        /* entry price, on the tick grid */
    int32_t quantity;    /* quantity opened */
    int32_t remaining;   /* quantity still open; 0 = closed */
} TqTrade;

/* One parameter of a sweep. */
typedef struct TqOptVar {
    double start;
    double end;
    double step;
    int32_t count;   /* set by tqOptVarCount (and tqOptVarValue) */
    double value;    /* set by tqOptVarValue */
} TqOptVar;

/* Qt programs have `signals` defined as a keyword macro; it is set aside
 * around the record so that its field of that name compiles whatever was
 * included first. */
#if defined(signals)
#pragma push_macro("signals")
#undef signals
#define TQ_ORDERS_SIGNALS_PUSHED
#endif

/* The order system. The caller may change name, the cost and behaviour
 * parameters, detailfile and signals after tqOrderSystemInit, and reads the
 * position fields between bars. */
typedef struct TqOrderSystem {
    char name[80];          /* printed in the reports */
    double ticksize;        /* minimum price move (default 0.001) */
    double tickvalue;       /* money value of one tick per contract (default 0.001) */
    double contractcost;    /* money per contract of a closed trade */
    double sidecost;        /* money per trade side; a closed trade pays it twice */
    double marginpct;       /* percent of the drawdown an account holds; 0 = no account figures */
    int32_t delay;          /* time units an order waits after the time it was placed */
    int16_t reverse;        /* non-zero: an entry closes the other side's open trades (default 1) */
    int16_t gapfill;        /* non-zero: a bar opening beyond an order's price fills it at the open */
    char detailfile[80];    /* trade detail file; empty = none (default "tradedtl.txt") */
    int16_t current;        /* index of the bar being processed; -1 before the first */
    int16_t position;       /* 0 flat, 1 long, 2 short */
    int32_t longqty;
    int32_t shortqty;
    int32_t netqty;         /* |longqty - shortqty| */
    double avgprice;        /* average entry price of the position's side */
    uint16_t entrydate;     /* date and time of the latest entry fill */
    uint16_t entrytime;
    int16_t longbars;       /* bars since the oldest open long trade */
    int16_t shortbars;      /* bars since the oldest open short trade */
    int16_t posbars;        /* bars of the current position */
    TqTradeStats longstats;
    TqTradeStats shortstats;
    TqTradeStats netstats;
    TqOrder *orders;        /* owned: pending orders, capacity maxorders */
    TqTrade *trades;        /* owned: open trades, capacity maxtrades */
    TqBars bars;            /* copy of the caller's bar set record (bars not copied) */
    TqArray signals;        /* optional float array, one item per bar; no storage = unused */
    int16_t maxorders;
    int16_t norders;
    int16_t maxtrades;
    int16_t ntrades;
} TqOrderSystem;

#if defined(TQ_ORDERS_SIGNALS_PUSHED)
#pragma pop_macro("signals")
#undef TQ_ORDERS_SIGNALS_PUSHED
#endif

/* Sets every field to its default and allocates both tables with room for n
 * entries each. 0; -1 for a null system or bar set or n below 1; -3 when a
 * table cannot be allocated (nothing stays allocated). */
TQ_API int16_t tqOrderSystemInit(TqOrderSystem *system, const char *name, const TqBars *bars, int16_t n);
/* Empties both tables, zeroes statistics and position, current = -1; keeps
 * the parameters, the bar set and signals. 0, or -1 for a null system. */
TQ_API int16_t tqOrderSystemReset(TqOrderSystem *system);
/* Releases both tables (the record may be closed twice). 0, or -1 for null. */
TQ_API int16_t tqOrderSystemClose(TqOrderSystem *system);

/* Advances to the next bar and processes it: 1 when a bar was processed;
 * 0 when the bar set is exhausted (current then stays at barsize); -2 when
 * the detail file cannot be created at bar 0 (processing can go on); -1 for a
 * null system.
 *
 * An order is eligible on a bar when it is not done and was placed before
 * it: on an earlier date, or on the same date with time + delay not later
 * than the bar's time. A close whose detail lines cannot be appended leaves
 * the trade open and uncounted in the statistics. */
TQ_API int16_t tqProcessOrders(TqOrderSystem *system);

/* Order placement: 0; -3 when the order table is full; -1 for a null system,
 * a quantity below 1 or an order type outside 1 to 3 (nothing stored).
 * Names are cut to 19 characters. Market orders (type 1) store the market
 * price of their side in place of the price given. */
TQ_API int16_t tqBuyToOpen(TqOrderSystem *system, const char *name, int32_t quantity, double price,
                           int16_t ordertype, int16_t onebar);
TQ_API int16_t tqSellToOpen(TqOrderSystem *system, const char *name, int32_t quantity, double price,
                            int16_t ordertype, int16_t onebar);
TQ_API int16_t tqSellToClose(TqOrderSystem *system, const char *name, const char *fromentry,
                             int32_t quantity, double price, int16_t ordertype, int16_t onebar);
TQ_API int16_t tqBuyToClose(TqOrderSystem *system, const char *name, const char *fromentry,
                            int32_t quantity, double price, int16_t ordertype, int16_t onebar);
/* Marks every pending order of that name done (all orders when the name is
 * empty or null); they leave the table at the next processed bar. 0, or -1
 * for a null system. */
TQ_API int16_t tqCancelOrder(TqOrderSystem *system, const char *name);

/* Sets each parameter's count, trunc((end - start) / step + 1) or 1 when
 * step is 0, and returns the product of the counts. A count that is not a
 * number or below 0 is 0 (no values); counts and the product stop at
 * 2147483647. No parameters give 1; a null array gives 0. */
TQ_API int32_t tqOptVarCount(TqOptVar *vars, int16_t n);
/* Sets each parameter's value for combination k (from 1), the first
 * parameter varying fastest; recounts first. 0, or -1 when k is below 1 or
 * exceeds the number of combinations (values untouched). */
TQ_API int16_t tqOptVarValue(TqOptVar *vars, int16_t n, int32_t k);

/* The performance summary: NET, LONG and SHORT columns. 0; -4 when the file
 * cannot be opened; -1 for a null system or file name. */
TQ_API int16_t tqProfitRpt(const TqOrderSystem *system, const char *outfile, int16_t append);
/* One line of statistics chosen by a template: the header is written first
 * ("%%" becomes "%", every other character as it stands); in the template
 * each run of three letters or digits names a block (L long, S short,
 * anything else NET) and a statistic code, and every other character is
 * written as it stands. A trailing run of one or two letters or digits, like
 * three that name no code, is written right-aligned in 12 places. Ends the
 * line. 0; -2 when the file cannot be opened; -1 for a null argument. */
TQ_API int16_t tqProfitRpt1(const TqOrderSystem *system, const char *outfile, int16_t append,
                            const char *header, const char *templ);
/* The orders not yet done, one line each; the four code fields are written
 * as their digits ('?' for a value outside 0 to 9). No pending orders: no
 * file is touched and 0 is returned. 0; -4 when the file cannot be opened;
 * -1 for a null system or file name. */
TQ_API int16_t tqPrintOrders(const TqOrderSystem *system, const char *outfile, int16_t append);

TQ_END_DECLS

#endif
