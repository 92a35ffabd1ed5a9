#include <array>
#include <iostream>

template <int R, int C>
struct Matrix {
    std::array<std::array<int, C>, R> cells{};

    int &operator()(int r, int c) { return cells[r][c]; }
    int operator()(int r, int c) const { return cells[r][c]; }

    template <int K>
    Matrix<R, K> operator*(const Matrix<C, K> &o) const {
        Matrix<R, K> out;
        for (int r = 0; r < R; ++r)
            for (int k = 0; k < K; ++k) {
                int s = 0;
                for (int c = 0; c < C; ++c) s += (*this)(r, c) * o(c, k);
                out(r, k) = s;
            }
        return out;
    }
};

int main() {
    Matrix<2, 3> a;
    Matrix<3, 2> b;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) { a(i, j) = i + j; b(j, i) = i * j + 1; }
    auto c = a * b;
    for (auto &row : c.cells) {
        for (int v : row) std::cout << v << ' ';
        std::cout << '\n';
    }
    return 0;
}
