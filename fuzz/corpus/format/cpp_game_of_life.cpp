#include <iostream>
#include <string>
#include <vector>

using Grid = std::vector<std::string>;

static int neighbours(const Grid &g, int r, int c) {
	int n = 0;
	for (int dr = -1; dr <= 1; ++dr)
		for (int dc = -1; dc <= 1; ++dc) {
			if (dr == 0 && dc == 0) continue;
			int rr = r + dr, cc = c + dc;
			if (rr < 0 || cc < 0 || rr >= (int)g.size() || cc >= (int)g[rr].size()) continue;
			n += g[rr][cc] == '#';
		}
	return n;
}

static Grid step(const Grid &g) {
	Grid next = g;
	for (int r = 0; r < (int)g.size(); ++r)
		for (int c = 0; c < (int)g[r].size(); ++c) {
			int n = neighbours(g, r, c);
			next[r][c] = (g[r][c] == '#' && (n == 2 || n == 3)) || (g[r][c] != '#' && n == 3) ? '#' : '.';
		}
	return next;
}

int main() {
	Grid g = {
		".....",
		"..#..",
		"..#..",
		"..#..",
		".....",
	};
	for (int gen = 0; gen < 3; ++gen) {
		for (const auto &row : g) std::cout << row << '\n';
		std::cout << "--\n";
		g = step(g);
	}
	return 0;
}
