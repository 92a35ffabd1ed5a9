#include <cstdint>
#include <iostream>
#include <limits>

constexpr std::uint64_t power(std::uint64_t b, unsigned e) { return e == 0 ? 1 : b * power(b, e - 1); }
constexpr bool isPrime(unsigned n) {
    if (n < 2) return false;
    for (unsigned d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}
static_assert(power(2, 10) == 1024);
static_assert(isPrime(97) && !isPrime(91));

int main() {
    constexpr auto big = power(3, 20);
    auto maxInt = std::numeric_limits<int>::max();
    long long million = 1'000'000;
    double tiny = 1.5e-10, huge = 6.02E+23;
    std::cout << big << " " << maxInt << " " << million << " " << tiny * huge << "\n";
    unsigned count = 0;
    for (unsigned i = 0; i < 100; ++i) count += isPrime(i);
    std::cout << count << std::endl;
    return 0;
}
