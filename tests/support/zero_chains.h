// The chains a ± b ± c ± d of one-decimal numbers from 0,0 to 2,0 whose true
// result is 0, in whole tenths (an integer sum is exact): 25 628 of them. The
// sweeps of the expression pane and of the calculator's keys type each one and
// look for 0; carried as doubles from the first result on, 9 603 of them would
// end beside it (0,0 + 0,1 + 0,2 - 0,3 at 5,55111512312578E-17).
#pragma once

#include <QList>

namespace calvorin::test {

struct ZeroChain {
    int tenths[4];   // the four numbers, 13 for 1,3
    bool minus[3];   // the operator before the second, third and fourth: - or +
};

inline QList<ZeroChain> FourNumberChainsThatMakeZero()
{
    QList<ZeroChain> chains;
    for (int a = 0; a <= 20; ++a)
        for (int b = 0; b <= 20; ++b)
            for (int c = 0; c <= 20; ++c)
                for (int signs = 0; signs < 8; ++signs) {
                    const bool first = signs & 1, second = signs & 2, third = signs & 4;
                    // a ± b ± c ± d = 0 fixes d.
                    const int partial = a + (first ? -b : b) + (second ? -c : c);
                    const int d = third ? partial : -partial;
                    if (d >= 0 && d <= 20)
                        chains.append(ZeroChain{{a, b, c, d}, {first, second, third}});
                }
    return chains;
}

} // namespace calvorin::test
