#pragma once
// Pearson's chi-square tests for counts of landed numbers, with p-values.
#include <cmath>
#include <map>
#include <vector>

namespace eggspin {

// P(X >= x) for a chi-square variable with `dof` degrees of freedom (the upper
// regularized gamma function Q(dof/2, x/2): series below a+1, continued fraction above).
inline double ChiSquareP(double x, int dof) {
    const double a = dof / 2.0, z = x / 2.0;
    if (z <= 0) return 1.0;
    const double front = std::exp(-z + a * std::log(z) - std::lgamma(a));
    if (z < a + 1) {
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) sum += term *= z / (a + n);
        return 1.0 - sum * front;
    }
    double b = z + 1 - a, c = 1e300, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < 1e-300 ? 1e300 : 1 / d;
        c = b + an / c;
        h *= d * c;
        if (std::fabs(d * c - 1) < 1e-15) break;
    }
    return front * h;
}

struct ChiSquare {
    double statistic = 0;
    int dof = 0;
    double p = 1;
};

// Goodness of fit of the counts of numbers 1..25 to the uniform distribution.
inline ChiSquare UniformOver25(const std::vector<int>& numbers) {
    std::vector<double> counts(26, 0);
    for (int n : numbers) counts[static_cast<size_t>(n)] += 1;
    const double expected = static_cast<double>(numbers.size()) / 25;
    ChiSquare r;
    for (int n = 1; n <= 25; ++n) r.statistic += (counts[n] - expected) * (counts[n] - expected) / expected;
    r.dof = 24;
    r.p = ChiSquareP(r.statistic, r.dof);
    return r;
}

// Uniformity over 0..24 of the values within each group, the groups' statistics summed.
inline ChiSquare UniformWithinGroups(const std::vector<int>& groups, const std::vector<int>& values) {
    std::map<int, std::vector<int>> byGroup;
    for (size_t i = 0; i < values.size(); ++i) byGroup[groups[i]].push_back(values[i] + 1);
    ChiSquare r;
    for (const auto& [group, members] : byGroup) {
        const ChiSquare one = UniformOver25(members);
        r.statistic += one.statistic;
        r.dof += one.dof;
    }
    r.p = r.dof > 0 ? ChiSquareP(r.statistic, r.dof) : 1.0;
    return r;
}

// Independence of the number (1..25) from a grouping of the same landings.
inline ChiSquare Independence(const std::vector<int>& groups, const std::vector<int>& numbers) {
    std::map<int, std::vector<double>> table;
    std::vector<double> column(26, 0);
    for (size_t i = 0; i < numbers.size(); ++i) {
        auto& row = table[groups[i]];
        row.resize(26, 0);
        row[static_cast<size_t>(numbers[i])] += 1;
        column[static_cast<size_t>(numbers[i])] += 1;
    }
    const double total = static_cast<double>(numbers.size());
    ChiSquare r;
    for (const auto& [group, row] : table) {
        double rowTotal = 0;
        for (double v : row) rowTotal += v;
        for (int n = 1; n <= 25; ++n) {
            const double expected = rowTotal * column[n] / total;
            if (expected > 0) r.statistic += (row[n] - expected) * (row[n] - expected) / expected;
        }
    }
    r.dof = (static_cast<int>(table.size()) - 1) * 24;
    r.p = r.dof > 0 ? ChiSquareP(r.statistic, r.dof) : 1.0;
    return r;
}

}  // namespace eggspin
