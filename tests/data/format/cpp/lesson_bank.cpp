/*
 * Runs 125 small integer functions over one vector holding 1 to 10 and prints the sum of their
 * results. Each function takes the vector by const reference, keeps no state between calls and
 * returns an int, so main can hold them in one table and call them in any order. They repeat five
 * shapes in a fixed rotation: counting multiples, finding the largest remainder group, a sum with
 * a cutoff, a recursive weighted sum and a choice by vector length. Within a shape only the
 * constants differ, along with the number inside the raw string.
 */
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace lessons {

// Counts the multiples of 9. Zero and negatives such as -9 count too, because their remainder is
// 0; an empty vector gives 0. For 1 to 10 only 9 matches, so the result is 1.
int lesson000(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 9 == 0; }));
}

// Returns the size of the largest group of values sharing a remainder modulo 9, not the remainder
// itself. For 1 to 10, the values 1 and 10 share remainder 1, so the result is 2.
int lesson001(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    // Indexing the map creates an empty group the first time a remainder appears. The % operator
    // keeps the sign of x, so -1 and 8 land in different groups, under keys -1 and 8.
    for (int x : v) groups[x % 9].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        // A strict comparison is enough, since tied groups have the same size. With no groups best
        // stays 0.
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Adds each value above 9 and takes off 1 for every other value, so 9 itself costs 1. For 1 to 10
// that is 10 - 9 = 1; an empty vector gives 0.
int lesson002(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>9){s+=v[i];}else{s-=1;}}return s;}

// Returns five times the sum of the values plus the length of the raw string: 5 * 55 + 21 = 296
// for 1 to 10, and 21 for an empty vector.
int lesson003(const std::vector<int> &v) {
    // The inner quotes need no escapes and count towards the length; the outer delimiters do not.
    // Editing this text changes the result.
    std::string raw = R"(lesson 3 { "quoted" })";
    // A lambda has no name to call itself by, so it is stored in a std::function and reaches f
    // through the reference capture.
    std::function<int(int)> f = [&](int i) -> int {
        // Ends the recursion one past the last index, which also covers an empty vector.
        if (i >= (int)v.size()) return 0;
        // Each element adds one nested call, so stack use grows with the vector length.
        return v[i] * 5 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Chooses by the vector's length alone; the values are never read. Length 10 leaves remainder 1
// and gives -4.
int lesson004(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	// Lengths divisible by 3 land here, the empty vector included. Without the break, case 1 would
	// overwrite acc.
	case 0: acc = 4; break;
	case 1:
		acc = -4;
		break;
	// size() is unsigned, so only remainder 2 gets here.
	default:
		acc = 0;
	}
	return acc;
}

// Same test as lesson000, so also 1 for main's data.
int lesson005(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 9 == 0; }));
}

// Modulo 4 groups 1, 5 and 9, giving 3.
int lesson006(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 4].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 3: 49 - 3 = 46 for 1 to 10.
int lesson007(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>3){s+=v[i];}else{s-=1;}}return s;}

// Weight 9: 495 + 21 = 516 for 1 to 10.
int lesson008(const std::vector<int> &v) {
    std::string raw = R"(lesson 8 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 9 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -6; length 3 gives 6.
int lesson009(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 6; break;
	case 1:
		acc = -6;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Of 1 to 10, 4 and 8 match.
int lesson010(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 4 == 0; }));
}

// Modulo 3 groups 1, 4, 7 and 10, giving 4.
int lesson011(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 3].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 2: 52 - 2 = 50 for 1 to 10.
int lesson012(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>2){s+=v[i];}else{s-=1;}}return s;}

// The two-digit number makes the string 22 long: 440 + 22 = 462.
int lesson013(const std::vector<int> &v) {
    std::string raw = R"(lesson 13 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 8 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -9; an empty vector gives 9.
int lesson014(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 9; break;
	case 1:
		acc = -9;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Same test as lesson010, so 2 for main's data.
int lesson015(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 4 == 0; }));
}

// Splits odd from even, 5 each for 1 to 10; negative odd values form a third group, key -1.
int lesson016(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 2].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Same cutoff as lesson007, again 46.
int lesson017(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>3){s+=v[i];}else{s-=1;}}return s;}

// Weight 2: 110 + 22 = 132.
int lesson018(const std::vector<int> &v) {
    std::string raw = R"(lesson 18 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 2 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -2; length 11 gives 0.
int lesson019(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 2; break;
	case 1:
		acc = -2;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// 5 and 10 match, giving 2.
int lesson020(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 5 == 0; }));
}

// Modulo 5 pairs 1 with 6, giving 2.
int lesson021(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 5].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Same cutoff as lesson012; a value of 2 costs 1.
int lesson022(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>2){s+=v[i];}else{s-=1;}}return s;}

// Weight 9 with the longer string: 495 + 22 = 517.
int lesson023(const std::vector<int> &v) {
    std::string raw = R"(lesson 23 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 9 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -7; length 6 gives 7.
int lesson024(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 7; break;
	case 1:
		acc = -7;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Same test as lesson000; only 9 matches.
int lesson025(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 9 == 0; }));
}

// Same grouping as lesson021, so 2 again.
int lesson026(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 5].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 5: 40 - 5 = 35.
int lesson027(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>5){s+=v[i];}else{s-=1;}}return s;}

// Weight 6: 330 + 22 = 352.
int lesson028(const std::vector<int> &v) {
    std::string raw = R"(lesson 28 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 6 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Same values as lesson014: length 10 gives -9.
int lesson029(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 9; break;
	case 1:
		acc = -9;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Counts even values, zero included; 1 to 10 gives 5.
int lesson030(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 2 == 0; }));
}

// Same grouping as lesson011, so 4 again.
int lesson031(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 3].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Same cutoff as lesson002: 10 - 9 = 1.
int lesson032(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>9){s+=v[i];}else{s-=1;}}return s;}

// Same weight and string length as lesson028, so 352.
int lesson033(const std::vector<int> &v) {
    std::string raw = R"(lesson 33 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 6 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -8; length 9 gives 8.
int lesson034(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 8; break;
	case 1:
		acc = -8;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// 3, 6 and 9 match, giving 3.
int lesson035(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 3 == 0; }));
}

// Modulo 6 pairs 1 with 7, giving 2.
int lesson036(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 6].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 7: 8 + 9 + 10 - 7 = 20.
int lesson037(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>7){s+=v[i];}else{s-=1;}}return s;}

// Weight 5 as in lesson003, but one character more: 297.
int lesson038(const std::vector<int> &v) {
    std::string raw = R"(lesson 38 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 5 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Same values as lesson009: length 10 gives -6.
int lesson039(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 6; break;
	case 1:
		acc = -6;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Same test as lesson030, so 5.
int lesson040(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 2 == 0; }));
}

// Remainder 1 holds four of main's values, so 4.
int lesson041(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 3].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 3: 4 is added, 3 costs 1.
int lesson042(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>3){s+=v[i];}else{s-=1;}}return s;}

// Weight 8: 440 + 22 = 462.
int lesson043(const std::vector<int> &v) {
    std::string raw = R"(lesson 43 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 8 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -3; length 12 gives 3.
int lesson044(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 3; break;
	case 1:
		acc = -3;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Only 6 matches in 1 to 10, giving 1.
int lesson045(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 6 == 0; }));
}

// Modulo 8 pairs 1 with 9 and 2 with 10, giving 2.
int lesson046(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 8].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// An all-negative vector gives minus its length here.
int lesson047(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>3){s+=v[i];}else{s-=1;}}return s;}

// An empty vector gives just the string length, 22.
int lesson048(const std::vector<int> &v) {
    std::string raw = R"(lesson 48 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 2 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Same values as lesson019: length 10 gives -2.
int lesson049(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 2; break;
	case 1:
		acc = -2;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Same test as lesson020, so 2.
int lesson050(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 5 == 0; }));
}

// Five groups of two for 1 to 10, giving 2.
int lesson051(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 5].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 2: 3 to 10 add 52, less 2.
int lesson052(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>2){s+=v[i];}else{s-=1;}}return s;}

// Same weight and length as lesson023, so 517.
int lesson053(const std::vector<int> &v) {
    std::string raw = R"(lesson 53 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 9 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Same values as lesson034: length 10 gives -8.
int lesson054(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 8; break;
	case 1:
		acc = -8;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Only 8 matches, giving 1.
int lesson055(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 8 == 0; }));
}

// Same grouping as lesson046, so 2.
int lesson056(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 8].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Repeated values each count: {4, 4, 3} gives 7.
int lesson057(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>3){s+=v[i];}else{s-=1;}}return s;}

// 275 + 22 = 297, as in lesson038.
int lesson058(const std::vector<int> &v) {
    std::string raw = R"(lesson 58 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 5 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -6; length 2 gives 0.
int lesson059(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 6; break;
	case 1:
		acc = -6;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Only 7 matches, giving 1.
int lesson060(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 7 == 0; }));
}

// Duplicates stay in the group: {3, 3, 1} gives 2.
int lesson061(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 3].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 6: 34 - 6 = 28.
int lesson062(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>6){s+=v[i];}else{s-=1;}}return s;}

// Weight 7: 385 + 22 = 407.
int lesson063(const std::vector<int> &v) {
    std::string raw = R"(lesson 63 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 7 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -2; an empty vector gives 2.
int lesson064(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 2; break;
	case 1:
		acc = -2;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Same test as lesson055, so 1.
int lesson065(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 8 == 0; }));
}

// Modulo 3 again: 1, 4, 7 and 10 give 4.
int lesson066(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 3].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 4: 45 - 4 = 41.
int lesson067(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>4){s+=v[i];}else{s-=1;}}return s;}

// Weight 5: 297 for 1 to 10.
int lesson068(const std::vector<int> &v) {
    std::string raw = R"(lesson 68 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 5 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Same values as lesson044: length 10 gives -3.
int lesson069(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 3; break;
	case 1:
		acc = -3;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Five even values in 1 to 10, giving 5.
int lesson070(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 2 == 0; }));
}

// Same split as lesson016, so 5.
int lesson071(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 2].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 9: the nine values up to 9 cost 9, leaving 1.
int lesson072(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>9){s+=v[i];}else{s-=1;}}return s;}

// Weight 9: 495 + 22 = 517.
int lesson073(const std::vector<int> &v) {
    std::string raw = R"(lesson 73 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 9 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Same values as lesson004: length 10 gives -4.
int lesson074(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 4; break;
	case 1:
		acc = -4;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// 5 and 10 match, giving 2.
int lesson075(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 5 == 0; }));
}

// Same grouping as lesson001; 1 and 10 give 2.
int lesson076(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 9].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Same cutoff as lesson027, so 35.
int lesson077(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>5){s+=v[i];}else{s-=1;}}return s;}

// Weight 4: 220 + 22 = 242.
int lesson078(const std::vector<int> &v) {
    std::string raw = R"(lesson 78 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 4 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -8; length 5 gives 0.
int lesson079(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 8; break;
	case 1:
		acc = -8;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Only 8 matches; 0 would count too.
int lesson080(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 8 == 0; }));
}

// A one-element vector gives 1 whatever its value.
int lesson081(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 3].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 8: 9 + 10 - 8 = 11.
int lesson082(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>8){s+=v[i];}else{s-=1;}}return s;}

// Same weight and length as lesson013, so 462.
int lesson083(const std::vector<int> &v) {
    std::string raw = R"(lesson 83 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 8 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -5; length 3 gives 5.
int lesson084(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 5; break;
	case 1:
		acc = -5;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Negative even values count too: -2 % 2 is 0.
int lesson085(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 2 == 0; }));
}

// Same grouping as lesson036, so 2.
int lesson086(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 6].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Same cutoff as lesson062, so 28.
int lesson087(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>6){s+=v[i];}else{s-=1;}}return s;}

// Same weight and length as lesson018, so 132.
int lesson088(const std::vector<int> &v) {
    std::string raw = R"(lesson 88 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 2 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Same values as lesson084: length 10 gives -5.
int lesson089(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 5; break;
	case 1:
		acc = -5;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// 4 and 8 match, giving 2.
int lesson090(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 4 == 0; }));
}

// Modulo 8 leaves most groups at one value; the largest has 2.
int lesson091(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 8].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 3: 46 for 1 to 10.
int lesson092(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>3){s+=v[i];}else{s-=1;}}return s;}

// Weight 2: 132 for 1 to 10.
int lesson093(const std::vector<int> &v) {
    std::string raw = R"(lesson 93 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 2 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -4; length 8 gives 0.
int lesson094(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 4; break;
	case 1:
		acc = -4;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// 5 and 10 match, giving 2.
int lesson095(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 5 == 0; }));
}

// Modulo 9: only remainder 1 repeats, giving 2.
int lesson096(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 9].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 6: 7 to 10 add 34, less 6.
int lesson097(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>6){s+=v[i];}else{s-=1;}}return s;}

// Last string with a two-digit number: 110 + 22 = 132.
int lesson098(const std::vector<int> &v) {
    std::string raw = R"(lesson 98 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 2 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Same values as lesson024: length 10 gives -7.
int lesson099(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 7; break;
	case 1:
		acc = -7;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Same test as lesson045, so 1.
int lesson100(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 6 == 0; }));
}

// Same grouping as lesson046, so 2.
int lesson101(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 8].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 3 again, so 46.
int lesson102(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>3){s+=v[i];}else{s-=1;}}return s;}

// Three digits make the string 23 long: 165 + 23 = 188.
int lesson103(const std::vector<int> &v) {
    std::string raw = R"(lesson 103 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 3 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -3; length 4 does too.
int lesson104(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 3; break;
	case 1:
		acc = -3;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Same test as lesson020, so 2.
int lesson105(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 5 == 0; }));
}

// Modulo 5: 5 and 10 share key 0; the result is 2.
int lesson106(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 5].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 2 again, so 50.
int lesson107(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>2){s+=v[i];}else{s-=1;}}return s;}

// Weight 7: 385 + 23 = 408.
int lesson108(const std::vector<int> &v) {
    std::string raw = R"(lesson 108 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 7 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -7; an empty vector gives 7.
int lesson109(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 7; break;
	case 1:
		acc = -7;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// Only 9 matches, giving 1.
int lesson110(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 9 == 0; }));
}

// Same grouping as lesson006, so 3.
int lesson111(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 4].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 9 again, so 1.
int lesson112(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>9){s+=v[i];}else{s-=1;}}return s;}

// Weight 4: 220 + 23 = 243.
int lesson113(const std::vector<int> &v) {
    std::string raw = R"(lesson 113 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 4 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -8; length 7 does too.
int lesson114(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 8; break;
	case 1:
		acc = -8;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// 4 and 8 match, giving 2.
int lesson115(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 4 == 0; }));
}

// Modulo 4: 2, 6 and 10 tie with 1, 5 and 9 at 3.
int lesson116(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 4].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 6 again, so 28.
int lesson117(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>6){s+=v[i];}else{s-=1;}}return s;}

// Weight 5: 275 + 23 = 298.
int lesson118(const std::vector<int> &v) {
    std::string raw = R"(lesson 118 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 5 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -5; length 11 gives 0.
int lesson119(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 5; break;
	case 1:
		acc = -5;
		break;
	default:
		acc = 0;
	}
	return acc;
}

// 5 and 10 match, giving 2.
int lesson120(const std::vector<int> &v) {
  return static_cast<int>(std::count_if(v.begin(), v.end(), [](int x) { return x % 5 == 0; }));
}

// Modulo 4 once more, so 3.
int lesson121(const std::vector<int> &v)
{
    std::map<int, std::vector<int>> groups;
    for (int x : v) groups[x % 4].push_back(x);
    int best = 0;
    for (const auto &[key, items] : groups)
    {
        if ((int)items.size() > best) { best = (int)items.size(); }
    }
    return best;
}

// Cutoff 5: 6 to 10 add 40, less 5.
int lesson122(const std::vector<int>&v){int s=0;for(std::size_t i=0;i<v.size();++i){if(v[i]>5){s+=v[i];}else{s-=1;}}return s;}

// Weight 8: 440 + 23 = 463.
int lesson123(const std::vector<int> &v) {
    std::string raw = R"(lesson 123 { "quoted" })";
    std::function<int(int)> f = [&](int i) -> int {
        if (i >= (int)v.size()) return 0;
        return v[i] * 8 + f(i + 1);
    };
    return f(0) + (int)raw.size();
}

// Length 10 gives -9; length 12 gives 9.
int lesson124(const std::vector<int> &v) {
	int acc = 0;
	switch (v.size() % 3) {
	case 0: acc = 9; break;
	case 1:
		acc = -9;
		break;
	default:
		acc = 0;
	}
	return acc;
}

}  // namespace lessons

// Feeds one vector to the whole table; the total for this data is 9053.
int main() {
    std::vector<int> data{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Only functions listed here run, so a new lesson changes the total only once it is added.
    // Changing the length of data also shifts the lessons that switch on size() % 3.
    std::vector<std::function<int(const std::vector<int> &)>> all = {
        lessons::lesson000, lessons::lesson001, lessons::lesson002, lessons::lesson003,
        lessons::lesson004, lessons::lesson005, lessons::lesson006, lessons::lesson007,
        lessons::lesson008, lessons::lesson009, lessons::lesson010, lessons::lesson011,
        lessons::lesson012, lessons::lesson013, lessons::lesson014, lessons::lesson015,
        lessons::lesson016, lessons::lesson017, lessons::lesson018, lessons::lesson019,
        lessons::lesson020, lessons::lesson021, lessons::lesson022, lessons::lesson023,
        lessons::lesson024, lessons::lesson025, lessons::lesson026, lessons::lesson027,
        lessons::lesson028, lessons::lesson029, lessons::lesson030, lessons::lesson031,
        lessons::lesson032, lessons::lesson033, lessons::lesson034, lessons::lesson035,
        lessons::lesson036, lessons::lesson037, lessons::lesson038, lessons::lesson039,
        lessons::lesson040, lessons::lesson041, lessons::lesson042, lessons::lesson043,
        lessons::lesson044, lessons::lesson045, lessons::lesson046, lessons::lesson047,
        lessons::lesson048, lessons::lesson049, lessons::lesson050, lessons::lesson051,
        lessons::lesson052, lessons::lesson053, lessons::lesson054, lessons::lesson055,
        lessons::lesson056, lessons::lesson057, lessons::lesson058, lessons::lesson059,
        lessons::lesson060, lessons::lesson061, lessons::lesson062, lessons::lesson063,
        lessons::lesson064, lessons::lesson065, lessons::lesson066, lessons::lesson067,
        lessons::lesson068, lessons::lesson069, lessons::lesson070, lessons::lesson071,
        lessons::lesson072, lessons::lesson073, lessons::lesson074, lessons::lesson075,
        lessons::lesson076, lessons::lesson077, lessons::lesson078, lessons::lesson079,
        lessons::lesson080, lessons::lesson081, lessons::lesson082, lessons::lesson083,
        lessons::lesson084, lessons::lesson085, lessons::lesson086, lessons::lesson087,
        lessons::lesson088, lessons::lesson089, lessons::lesson090, lessons::lesson091,
        lessons::lesson092, lessons::lesson093, lessons::lesson094, lessons::lesson095,
        lessons::lesson096, lessons::lesson097, lessons::lesson098, lessons::lesson099,
        lessons::lesson100, lessons::lesson101, lessons::lesson102, lessons::lesson103,
        lessons::lesson104, lessons::lesson105, lessons::lesson106, lessons::lesson107,
        lessons::lesson108, lessons::lesson109, lessons::lesson110, lessons::lesson111,
        lessons::lesson112, lessons::lesson113, lessons::lesson114, lessons::lesson115,
        lessons::lesson116, lessons::lesson117, lessons::lesson118, lessons::lesson119,
        lessons::lesson120, lessons::lesson121, lessons::lesson122, lessons::lesson123,
        lessons::lesson124,
    };
    long total = 0;
    // The reference avoids copying each std::function wrapper.
    for (auto &f : all) total += f(data);
    std::cout << total << std::endl;
    return 0;
}
