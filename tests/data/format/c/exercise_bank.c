/*
 * Runs 120 small integer functions through one table and prints the sum of their results. The
 * functions come in six repeating shapes that differ in their constants: a conditional sum, a
 * switch on n % 4, a greatest common divisor, a distance from a string length, a digit reversal
 * and a bit mix. main walks the table in order and gives entry i the argument i * 7 + 3, so the
 * printed total depends on each function's position as well as on its body. The functions share no
 * state.
 */
#include <stdio.h>
#include <string.h>

/* A bank of small exercises, one function each. */

static int exercise_00(int n) {
    /* Multiples of 7 up to n are added, and each other number costs 1. For n = 3, the value main
       passes, no multiple is reached and the result is -3; for n = 7 it is 7 - 6 = 1. Zero or
       negative n skips the loop and gives 0. */
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 7 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_01(int n)
{
    /* In C the remainder takes the sign of n, so a negative n that is not a multiple of 4 lands in
       default together with remainder 3: -5 gives 5. main passes 10, which has remainder 2 and
       gives 20. */
    switch (n % 4)
    {
    case 0: return n * 4;
    case 1:
        return n + 4;
    case 2: {
        /* Remainder 2 needs a positive n, so the shift is not applied to a negative value. */
        int t = n << 1;
        return t;
    }
    default:
        return -n;
    }
}

/* Euclid's algorithm: each round replaces the pair (a, b) with (b, a % b) until b is 0. For 17 the
   pairs are (17, 8), (8, 1) and (1, 0), which gives 1. With n = 0 the first round moves 8 into a
   and returns it. */
static int exercise_02(int n){int a=n,b=8;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_03(int n) {
    /* The braces and slashes are plain characters inside the literal and count towards its length
       of 20, so editing this text changes the result. */
    const char *label = "case {3} // not code";
    int len = (int)strlen(label);
    /* The distance between n and len, whichever is larger; main passes 24 and gets 4. */
    return n > len ? n - len : len - n; /* { */
}

static int exercise_04(int n)
{
  /* Holds decimal digits, lowest first. The ten digits of a 32-bit int fit, and count < 16 bounds
     the writes in any case. */
  int digits[16];
  int count = 0;
  /* The test comes last so that 0 still stores one digit. A negative n stops after one round: -42
     stores just -2 and the function returns 1. */
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* The lowest digit was stored first and becomes the highest, which reverses the number: 31 turns
     into 13, and the return value is 16. Trailing zeros vanish, so 120 turns into 21. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 3;
}

static int exercise_05(int n) {
	int x = n;
	/* Mixes higher bits into lower ones before the mask drops everything above bit 7. For 38 this
	   is 38 ^ 4 = 34. */
	x ^= x >> 3;
	x &= 0xff;
	/* Sets bit 2 after the mask, so the result lies between 4 and 255; 34 becomes 38. */
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_06(int n) {
    int s = 0;
    /* At n = 45 the six multiples of 7 add 147 and the other 39 numbers take off 39, giving 108. */
    for (int i = 1; i <= n; i++) {
        if (i % 7 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_07(int n)
{
    /* main passes 52, a multiple of 4, so the result is 104. */
    switch (n % 4)
    {
    case 0: return n * 2;
    case 1:
        return n + 2;
    case 2: {
        int t = n << 2;
        return t;
    }
    default:
        return -n;
    }
}

/* As 5 is prime, a positive n gives 5 when it is a multiple of 5 and 1 otherwise; 59 gives 1. */
static int exercise_08(int n){int a=n,b=5;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_09(int n) {
    const char *label = "case {9} // not code";
    /* A single digit in the braces gives length 20, so 66 yields 46. */
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_10(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* 73 is reversed to 37, and the added 3 makes 40. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 3;
}

static int exercise_11(int n) {
	int x = n;
	/* The shift by 8 yields 0 for inputs from 0 to 255, so 80 just gains bit 2 and becomes 84. */
	x ^= x >> 8;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_12(int n) {
    int s = 0;
    /* Up to 87, ten multiples of 8 add 440 and 77 other numbers take off 77, giving 363. */
    for (int i = 1; i <= n; i++) {
        if (i % 8 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_13(int n)
{
    switch (n % 4)
    {
    case 0: return n * 3;
    case 1:
        return n + 3;
    case 2: {
        /* A shift by 0 leaves n unchanged, so 94 gives 94. */
        int t = n << 0;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_14(int n){int a=n,b=5;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_15(int n) {
    const char *label = "case {15} // not code";
    /* Two digits in the braces make the length 21 instead of 20, so 108 gives 87. */
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_16(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* 115 becomes 511, and adding 8 gives 519. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 8;
}

static int exercise_17(int n) {
	int x = n;
	/* 122 ^ 30 = 100, which already has bit 2 set, so the later OR changes nothing. */
	x ^= x >> 2;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_18(int n) {
    int s = 0;
    /* Up to 129, 43 multiples of 3 add 2838 and the other 86 numbers take off 86, giving 2752. */
    for (int i = 1; i <= n; i++) {
        if (i % 3 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_19(int n)
{
    /* main's argument 136 is a multiple of 4 and gives 680. */
    switch (n % 4)
    {
    case 0: return n * 5;
    case 1:
        return n + 5;
    case 2: {
        int t = n << 2;
        return t;
    }
    default:
        return -n;
    }
}

/* With 2 as the divisor, a positive n gives 2 when even and 1 when odd; 143 gives 1. */
static int exercise_20(int n){int a=n,b=2;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_21(int n) {
    const char *label = "case {21} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_22(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 2;
}

static int exercise_23(int n) {
	int x = n;
	/* 164 ^ 5 = 161, and setting bit 2 raises it to 165. */
	x ^= x >> 5;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_24(int n) {
    int s = 0;
    /* Up to 171 the even numbers add 7310 and the 86 odd ones take off 86, giving 7224. */
    for (int i = 1; i <= n; i++) {
        if (i % 2 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_25(int n)
{
    switch (n % 4)
    {
    case 0: return n * 4;
    case 1:
        return n + 4;
    case 2: {
        int t = n << 1;
        return t;
    }
    default:
        return -n;
    }
}

/* 6 is not prime, so a positive n can give 1, 2, 3 or 6. For 185 the pairs are (185, 6), (6, 5),
   (5, 1) and (1, 0), giving 1. */
static int exercise_26(int n){int a=n,b=6;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_27(int n) {
    const char *label = "case {27} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_28(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* 199 becomes 991, and adding 4 gives 995. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 4;
}

static int exercise_29(int n) {
	int x = n;
	/* 206 ^ 25 = 215, which fits in 8 bits and has bit 2 set already. */
	x ^= x >> 3;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_30(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 6 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_31(int n)
{
    /* 220 is a multiple of 4 and gives 880. */
    switch (n % 4)
    {
    case 0: return n * 4;
    case 1:
        return n + 4;
    case 2: {
        int t = n << 1;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_32(int n){int a=n,b=3;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_33(int n) {
    const char *label = "case {33} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_34(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* 241 becomes 142, and adding 7 gives 149. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 7;
}

static int exercise_35(int n) {
	int x = n;
	x ^= x >> 3;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_36(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 3 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_37(int n)
{
    switch (n % 4)
    {
    case 0: return n * 2;
    case 1:
        return n + 2;
    case 2: {
        /* 262 has remainder 2, so main gets 262 * 4 = 1048. */
        int t = n << 2;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_38(int n){int a=n,b=5;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_39(int n) {
    const char *label = "case {39} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_40(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 8;
}

static int exercise_41(int n) {
	int x = n;
	/* 290 ^ 2 = 288 is above 255; the mask leaves 32, and bit 2 makes it 36. */
	x ^= x >> 7;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_42(int n) {
    int s = 0;
    /* Up to 297, 33 multiples of 9 add 5049 and 264 other numbers take off 264, giving 4785. */
    for (int i = 1; i <= n; i++) {
        if (i % 9 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_43(int n)
{
    switch (n % 4)
    {
    case 0: return n * 9;
    case 1:
        return n + 9;
    case 2: {
        int t = n << 0;
        return t;
    }
    default:
        return -n;
    }
}

/* For 311 the pairs are (311, 7), (7, 3), (3, 1) and (1, 0), giving 1. */
static int exercise_44(int n){int a=n,b=7;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_45(int n) {
    const char *label = "case {45} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_46(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 5;
}

static int exercise_47(int n) {
	int x = n;
	/* 332 ^ 20 = 344; the mask leaves 88, and bit 2 makes it 92. */
	x ^= x >> 4;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_48(int n) {
    int s = 0;
    /* Up to 339, 67 multiples of 5 add 11390 and the other 272 numbers take off 272, giving 11118. */
    for (int i = 1; i <= n; i++) {
        if (i % 5 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_49(int n)
{
    switch (n % 4)
    {
    case 0: return n * 3;
    case 1:
        return n + 3;
    case 2: {
        int t = n << 0;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_50(int n){int a=n,b=6;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_51(int n) {
    const char *label = "case {51} // not code";
    int len = (int)strlen(label);
    /* 360 is 339 away from the length 21. */
    return n > len ? n - len : len - n; /* { */
}

static int exercise_52(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 7;
}

static int exercise_53(int n) {
	int x = n;
	/* A shift by 9 yields 0 for inputs from 0 to 511, so 374 is simply masked to 118. */
	x ^= x >> 9;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_54(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 6 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_55(int n)
{
    /* 388 is a multiple of 4 and gives 1164. */
    switch (n % 4)
    {
    case 0: return n * 3;
    case 1:
        return n + 3;
    case 2: {
        int t = n << 0;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_56(int n){int a=n,b=3;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_57(int n) {
    const char *label = "case {57} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_58(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* The zero inside 409 is kept: it becomes 904, and adding 4 gives 908. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 4;
}

static int exercise_59(int n) {
	int x = n;
	x ^= x >> 7;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_60(int n) {
    int s = 0;
    /* Up to 423, 105 multiples of 4 add 22260 and 318 other numbers take off 318, giving 21942. */
    for (int i = 1; i <= n; i++) {
        if (i % 4 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_61(int n)
{
    switch (n % 4)
    {
    case 0: return n * 9;
    case 1:
        return n + 9;
    case 2: {
        int t = n << 0;
        return t;
    }
    default:
        return -n;
    }
}

/* The result divides 8, so a positive n gives 1, 2, 4 or 8; 437 is odd and gives 1. */
static int exercise_62(int n){int a=n,b=8;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_63(int n) {
    const char *label = "case {63} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_64(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 3;
}

static int exercise_65(int n) {
	int x = n;
	/* 458 ^ 3 = 457; the mask leaves 201, and bit 2 makes it 205. */
	x ^= x >> 7;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_66(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 7 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_67(int n)
{
    /* 472 is a multiple of 4 and gives 3304. */
    switch (n % 4)
    {
    case 0: return n * 7;
    case 1:
        return n + 7;
    case 2: {
        int t = n << 1;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_68(int n){int a=n,b=9;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_69(int n) {
    const char *label = "case {69} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_70(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* 493 becomes 394, and adding 3 gives 397. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 3;
}

static int exercise_71(int n) {
	int x = n;
	x ^= x >> 3;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_72(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 6 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_73(int n)
{
    switch (n % 4)
    {
    case 0: return n * 9;
    case 1:
        return n + 9;
    case 2: {
        /* The zero shift returns n itself, so 514 gives 514. */
        int t = n << 0;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_74(int n){int a=n,b=3;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_75(int n) {
    const char *label = "case {75} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_76(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* 535 reads the same both ways, so the result is 535 + 6 = 541. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 6;
}

static int exercise_77(int n) {
	int x = n;
	/* 542 ^ 1 = 543, which the mask cuts to 31. */
	x ^= x >> 9;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_78(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 6 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_79(int n)
{
    /* 556 is a multiple of 4 and gives 4448. */
    switch (n % 4)
    {
    case 0: return n * 8;
    case 1:
        return n + 8;
    case 2: {
        int t = n << 2;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_80(int n){int a=n,b=7;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_81(int n) {
    const char *label = "case {81} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_82(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 9;
}

static int exercise_83(int n) {
	int x = n;
	/* 584 ^ 4 = 588, which the mask cuts to 76. */
	x ^= x >> 7;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_84(int n) {
    int s = 0;
    /* Up to 591, 147 multiples of 4 add 43512 and 444 other numbers take off 444, giving 43068. */
    for (int i = 1; i <= n; i++) {
        if (i % 4 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_85(int n)
{
    switch (n % 4)
    {
    case 0: return n * 3;
    case 1:
        return n + 3;
    case 2: {
        int t = n << 0;
        return t;
    }
    default:
        return -n;
    }
}

/* A positive n gives 1, 3 or 9; 605 shares no factor with 9 and gives 1. */
static int exercise_86(int n){int a=n,b=9;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_87(int n) {
    const char *label = "case {87} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_88(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 5;
}

static int exercise_89(int n) {
	int x = n;
	/* 626 ^ 9 = 635; the mask leaves 123, and bit 2 makes it 127. */
	x ^= x >> 6;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_90(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 4 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_91(int n)
{
    /* 640 is a multiple of 4 and gives 3200. */
    switch (n % 4)
    {
    case 0: return n * 5;
    case 1:
        return n + 5;
    case 2: {
        int t = n << 2;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_92(int n){int a=n,b=8;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_93(int n) {
    const char *label = "case {93} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_94(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* 661 becomes 166, and adding 9 gives 175. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 9;
}

static int exercise_95(int n) {
	int x = n;
	x ^= x >> 3;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_96(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 4 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_97(int n)
{
    switch (n % 4)
    {
    case 0: return n * 9;
    case 1:
        return n + 9;
    case 2: {
        int t = n << 0;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_98(int n){int a=n,b=8;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_99(int n) {
    const char *label = "case {99} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_100(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  /* 703 becomes 307, and adding 4 gives 311. */
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 4;
}

static int exercise_101(int n) {
	int x = n;
	/* 710 ^ 2 = 708, which the mask cuts to 196. */
	x ^= x >> 8;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_102(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 6 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_103(int n)
{
    switch (n % 4)
    {
    case 0: return n * 8;
    case 1:
        return n + 8;
    case 2: {
        int t = n << 2;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_104(int n){int a=n,b=7;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_105(int n) {
    const char *label = "case {105} // not code";
    /* Three digits in the braces make the length 22, so 738 gives 716. */
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_106(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 5;
}

static int exercise_107(int n) {
	int x = n;
	/* 752 ^ 47 = 735, which the mask cuts to 223. */
	x ^= x >> 4;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_108(int n) {
    int s = 0;
    /* Up to 759, 253 multiples of 3 add 96393 and 506 other numbers take off 506, giving 95887. */
    for (int i = 1; i <= n; i++) {
        if (i % 3 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_109(int n)
{
    switch (n % 4)
    {
    case 0: return n * 4;
    case 1:
        return n + 4;
    case 2: {
        int t = n << 1;
        return t;
    }
    default:
        return -n;
    }
}

/* A positive n gives 1, 2 or 4; 773 is odd and gives 1. */
static int exercise_110(int n){int a=n,b=4;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_111(int n) {
    const char *label = "case {111} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_112(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 5;
}

static int exercise_113(int n) {
	int x = n;
	x ^= x >> 2;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

static int exercise_114(int n) {
    int s = 0;
    for (int i = 1; i <= n; i++) {
        if (i % 9 == 0) { s += i; } else { s -= 1; }
    }
    return s;
}

static int exercise_115(int n)
{
    /* 808 is a multiple of 4 and gives 3232. */
    switch (n % 4)
    {
    case 0: return n * 4;
    case 1:
        return n + 4;
    case 2: {
        int t = n << 1;
        return t;
    }
    default:
        return -n;
    }
}

static int exercise_116(int n){int a=n,b=6;while(b!=0){int t=a%b;a=b;b=t;}return a;}

static int exercise_117(int n) {
    const char *label = "case {117} // not code";
    int len = (int)strlen(label);
    return n > len ? n - len : len - n; /* { */
}

static int exercise_118(int n)
{
  int digits[16];
  int count = 0;
  do
  {
    digits[count++] = n % 10;
    n /= 10;
  } while (n > 0 && count < 16);
  int r = 0;
  for (int i = 0; i < count; i++) r = r * 10 + digits[i];
  return r + 2;
}

static int exercise_119(int n) {
	int x = n;
	/* 836 ^ 52 = 880; the mask leaves 112, and bit 2 makes it 116. */
	x ^= x >> 4;
	x &= 0xff;
	x |= 1 << 2;
	return x < 0 ? -x : x;
}

typedef int (*exercise_fn)(int);

/* Position matters: the index sets the argument main passes, so moving or inserting an entry
   changes the printed total even if no function body changes. */
static const exercise_fn all[] = {
    exercise_00, exercise_01, exercise_02, exercise_03, exercise_04, exercise_05,
    exercise_06, exercise_07, exercise_08, exercise_09, exercise_10, exercise_11,
    exercise_12, exercise_13, exercise_14, exercise_15, exercise_16, exercise_17,
    exercise_18, exercise_19, exercise_20, exercise_21, exercise_22, exercise_23,
    exercise_24, exercise_25, exercise_26, exercise_27, exercise_28, exercise_29,
    exercise_30, exercise_31, exercise_32, exercise_33, exercise_34, exercise_35,
    exercise_36, exercise_37, exercise_38, exercise_39, exercise_40, exercise_41,
    exercise_42, exercise_43, exercise_44, exercise_45, exercise_46, exercise_47,
    exercise_48, exercise_49, exercise_50, exercise_51, exercise_52, exercise_53,
    exercise_54, exercise_55, exercise_56, exercise_57, exercise_58, exercise_59,
    exercise_60, exercise_61, exercise_62, exercise_63, exercise_64, exercise_65,
    exercise_66, exercise_67, exercise_68, exercise_69, exercise_70, exercise_71,
    exercise_72, exercise_73, exercise_74, exercise_75, exercise_76, exercise_77,
    exercise_78, exercise_79, exercise_80, exercise_81, exercise_82, exercise_83,
    exercise_84, exercise_85, exercise_86, exercise_87, exercise_88, exercise_89,
    exercise_90, exercise_91, exercise_92, exercise_93, exercise_94, exercise_95,
    exercise_96, exercise_97, exercise_98, exercise_99, exercise_100, exercise_101,
    exercise_102, exercise_103, exercise_104, exercise_105, exercise_106, exercise_107,
    exercise_108, exercise_109, exercise_110, exercise_111, exercise_112, exercise_113,
    exercise_114, exercise_115, exercise_116, exercise_117, exercise_118, exercise_119,
};

int main(void) {
    long total = 0;
    /* The bound comes from the array itself, so added entries are run without another edit. */
    for (unsigned i = 0; i < sizeof all / sizeof all[0]; i++) {
        /* The cast keeps the arithmetic in int, matching the parameter type. Arguments run from 3
           at i = 0 to 836 at i = 119. */
        total += all[i]((int)i * 7 + 3);
    }
    printf("%ld\n", total);
    return 0;
}
