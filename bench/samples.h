// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of one benchmarked operation: median, 99th percentile and a table row for scripts/bench.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

// Keeps every duration in nanoseconds in one list, fed by time() and add() alike, and works the
// figures out from it on demand. Nothing clears the list, so row() reports all that was gathered
// up to that call.
class Samples
{
public:
    // Times one call of `operation`.
    template<typename F>
    void time(F &&operation)
    {
        QElapsedTimer timer;
        timer.start();
        operation();
        m_ns.push_back(timer.nsecsElapsed());
    }

    size_t count() const { return m_ns.size(); }

    // A duration timed elsewhere.
    void add(qint64 ns) { m_ns.push_back(ns); }

    // The rank is the fraction times the count, cut to a whole number and capped at the last
    // index. With 40 samples, 0.5 gives index 20, the upper of the two middle values, and 0.99
    // gives index 39, the largest. An empty list gives 0.
    double percentileMs(double fraction) const
    {
        if (m_ns.empty())
            return 0;
        std::vector<qint64> sorted = m_ns;
        std::sort(sorted.begin(), sorted.end());
        const size_t at = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
        return double(sorted[at]) / 1e6;
    }
    double medianMs() const { return percentileMs(0.5); }
    double p99Ms() const { return percentileMs(0.99); }

    // "ROW<TAB>measure<TAB>figure<TAB>goal<TAB>verdict"; a limit of 0 means no goal.
    void row(const char *measure, double medianLimitMs, double p99LimitMs = 0) const
    {
        QString figure = QStringLiteral("median %1 ms, p99 %2 ms (n=%3)")
                             .arg(medianMs(), 0, 'f', 3)
                             .arg(p99Ms(), 0, 'f', 3)
                             .arg(m_ns.size());
        QString goal;
        bool met = true;
        if (medianLimitMs > 0) {
            goal = QStringLiteral("median < %1 ms").arg(medianLimitMs);
            met = medianMs() < medianLimitMs;
        }
        if (p99LimitMs > 0) {
            goal += QStringLiteral(", p99 < %1 ms").arg(p99LimitMs);
            met = met && p99Ms() < p99LimitMs;
        }
        std::printf("ROW\t%s\t%s\t%s\t%s\n", measure, qPrintable(figure), qPrintable(goal),
                    goal.isEmpty() ? "" : (met ? "met" : "MISSED"));
        // Output to a pipe is held back in a buffer, so the flush hands the row over as soon as it
        // is made.
        std::fflush(stdout);
    }

private:
    std::vector<qint64> m_ns;
};
