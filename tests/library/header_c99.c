/* Built as C99: the public header must compile as plain C and link. */
#include "tqcore32.h"

#include <string.h>

int main(void) {
    char text[20];
    TqArray a;
    memset(&a, 0, sizeof a);
    if (tqAllocArray(&a, 4) != TQ_OK) return 1;
    tqSetArrayItem(&a, 2, 1.5f);
    int bad = tqGetArrayItem(&a, 2) != 1.5f;
    tqFreeArray(&a);
    return bad || tqErrDesc(0, text) != 10;
}
