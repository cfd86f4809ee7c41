/*
 * tqcore32 — the Tarvex analytics library.
 *
 * One public header: records, status codes and every exported tq function.
 * It compiles as C99 and as C++. Each family of functions lives in its own
 * header below tqcore32/, included here in dependency order.
 */
#ifndef TQCORE32_H
#define TQCORE32_H

#include "tqcore32/core.h"        /* arrays, bar sets, status codes, MBF     */
#include "tqcore32/averages.h"    /* moving averages and sums                */
#include "tqcore32/oscillators.h" /* oscillators                             */
#include "tqcore32/trend.h"       /* trend, range and volatility             */
#include "tqcore32/volume.h"      /* volume and breadth                      */
#include "tqcore32/statistics.h"  /* statistics, regression, bar grouping    */
#include "tqcore32/formations.h"  /* bar formations, crossovers and turns    */
#include "tqcore32/candles.h"     /* candlestick model and patterns          */
#include "tqcore32/dates.h"       /* Julian dates and date/time text         */
#include "tqcore32/chart.h"       /* chart engine and drawing surface        */
#include "tqcore32/files.h"       /* price file access layer and text files  */
#include "tqcore32/orders.h"      /* order engine and trade reports          */
#include "tqcore32/finance.h"     /* derivatives, bonds and time value       */

#endif
