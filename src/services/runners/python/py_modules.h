#pragma once
// Imports: the built-in modules math and random, and the project's own files
// as modules. A module is loaded once per run; its body runs in a namespace of
// its own. Any other module name fails at the import.

#include <random>
#include <string>
#include <vector>

#include "services/runners/python/py_runtime.h"

namespace pyinterp {

Value importModuleValue(Interp& I, const std::string& name, int line);

// The generator of the module random: Mersenne Twister, seeded as Python
// seeds its own.
struct Rng {
  uint32_t mt[624];
  int index = 625;

  void initGenrand(uint32_t s) {
    mt[0] = s;
    for (int i = 1; i < 624; ++i) mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + uint32_t(i);
    index = 624;
  }

  void initByArray(const std::vector<uint32_t>& key) {
    initGenrand(19650218u);
    int i = 1, j = 0;
    const int n = 624;
    const int len = int(key.size());
    for (int k = std::max(n, len); k; --k) {
      mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + key[size_t(j)] + uint32_t(j);
      ++i;
      ++j;
      if (i >= n) {
        mt[0] = mt[n - 1];
        i = 1;
      }
      if (j >= len) j = 0;
    }
    for (int k = n - 1; k; --k) {
      mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - uint32_t(i);
      ++i;
      if (i >= n) {
        mt[0] = mt[n - 1];
        i = 1;
      }
    }
    mt[0] = 0x80000000u;
    index = 624;
  }

  uint32_t next32() {
    if (index >= 624) {
      for (int k = 0; k < 624; ++k) {
        const uint32_t y = (mt[k] & 0x80000000u) | (mt[(k + 1) % 624] & 0x7fffffffu);
        mt[k] = mt[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1) ? 0x9908b0dfu : 0);
      }
      index = 0;
    }
    uint32_t y = mt[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }

  double random() {
    const uint32_t a = next32() >> 5, b = next32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
  }

  bigint::Big bits(int64_t k) {
    bigint::Big out;
    if (k <= 0) return out;
    std::vector<uint32_t> words;
    for (int64_t left = k; left > 0; left -= 32) {
      uint32_t r = next32();
      if (left < 32) r >>= (32 - left);
      words.push_back(r);
    }
    while (!words.empty() && words.back() == 0) words.pop_back();
    out.mag = std::move(words);
    return out;
  }

  // A number in [0, n), n > 0.
  bigint::Big below(const bigint::Big& n) {
    const int64_t k = bigint::bitLength(n);
    for (;;) {
      bigint::Big r = bits(k);
      if (bigint::cmp(r, n) < 0) return r;
    }
  }

  int64_t below(int64_t n) { return *bigint::toInt(below(bigint::fromInt(n))); }

  void seed(const Value& v) {
    if (v.isNone() || v.isUndef()) {
      std::random_device rd;
      std::vector<uint32_t> key;
      for (int k = 0; k < 8; ++k) key.push_back(rd());
      initByArray(key);
      return;
    }
    bigint::Big b;
    if (isIntLike(v)) b = bigOf(v);
    else b = bigint::fromInt(pyHash(v));
    b.neg = false;
    std::vector<uint32_t> key = b.mag;
    if (key.empty()) key.push_back(0);
    initByArray(key);
  }
};


}  // namespace pyinterp
