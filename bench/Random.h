#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Random draws of the year generator. Every draw is our own arithmetic over a SplitMix64
// stream, so that the same seed gives the same year with any compiler and library (the
// standard distributions may differ between library versions).
namespace bench
{

class Random
{
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // In [0, n); 0 when n <= 0.
    int below(int n) { return n <= 0 ? 0 : int(unit() * n); }
    // In [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    double between(double low, double high) { return low + unit() * (high - low); }
    bool chance(double p) { return unit() < p; }
    // A standard normal draw (Box-Muller, one of the pair).
    double normal()
    {
        double u = unit();
        while (u <= 0.0)
            u = unit();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * unit());
    }
    // A positive amount in cents around `mean` (reais), log-normally spread.
    std::int64_t amount(double mean, double spread)
    {
        const double value = mean * std::exp(spread * normal() - spread * spread / 2.0);
        return std::max<std::int64_t>(100, std::llround(value * 100.0));
    }
    template <class T> const T& pick(const std::vector<T>& values)
    {
        return values[size_t(below(int(values.size())))];
    }
    // An index in [0, n) drawn with a bias towards the first ones (a few busy creditors).
    int skewed(int n, double power) { return std::min(n - 1, int(std::pow(unit(), power) * n)); }

private:
    std::uint64_t m_state;
};

// Draws indices in proportion to their weights.
class WeightedPick
{
public:
    void add(double weight)
    {
        m_cumulative.push_back((m_cumulative.empty() ? 0.0 : m_cumulative.back()) + weight);
    }
    bool empty() const { return m_cumulative.empty() || m_cumulative.back() <= 0.0; }
    int pick(Random& random) const
    {
        const double target = random.unit() * m_cumulative.back();
        size_t low = 0, high = m_cumulative.size() - 1;
        while (low < high) {
            const size_t middle = (low + high) / 2;
            if (m_cumulative[middle] > target)
                high = middle;
            else
                low = middle + 1;
        }
        return int(low);
    }

private:
    std::vector<double> m_cumulative;
};

} // namespace bench
