#pragma once

#include "field/RandomSource.h"

#include <QList>
#include <QtGlobal>

#include <stdexcept>

// A random source that hands out exactly the draws a test scripts, and
// records the bound of every draw asked of it. A scripted Failure throws,
// as a source whose device has gone away would.
class TScriptedRandom final : public TRandomSource
{
public:
    static constexpr int Failure = -1;

    void Script(const QList<int> &draws) { Draws.append(draws); }

    void SeedFromClock() override { ++Seedings; }

    int NextBelow(int n) override
    {
        Bounds.append(n);
        // Running out would mean the code drew more than the test expects;
        // stop loudly rather than invent a value.
        if (Draws.isEmpty())
            qFatal("TScriptedRandom: no draw left for NextBelow(%d)", n);
        const int draw = Draws.takeFirst();
        if (draw == Failure)
            throw std::runtime_error("Zufallsquelle nicht erreichbar");
        if (draw < 0 || draw >= n)
            qFatal("TScriptedRandom: scripted draw %d is not below %d", draw, n);
        return draw;
    }

    QList<int> Draws;
    QList<int> Bounds;
    int Seedings = 0;
};
