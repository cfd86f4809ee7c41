/* A program of another project: it finds the installed library through its
 * package files and computes a 3-bar simple average. */
#include <stdio.h>
#include <tqcore32.h>

int main(void) {
    TqArray prices;
    TqArray average;
    int16_t i;
    if (tqAllocArray(&prices, 5) != 0 || tqAllocArray(&average, 5) != 0)
        return 1;
    for (i = 0; i < 5; ++i)
        tqSetArrayItem(&prices, (uint16_t)i, (float)(i + 1));
    if (tqSimpleMA(&prices, &average, 3, 0) != 0)
        return 1;
    printf("%.2f\n", (double)tqGetArrayItem(&average, 4));
    tqFreeArray(&prices);
    tqFreeArray(&average);
    return 0;
}
