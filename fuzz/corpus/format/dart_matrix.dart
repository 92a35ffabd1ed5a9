List<List<int>> multiply(List<List<int>> a, List<List<int>> b) {
  final n = a.length, m = b[0].length, k = b.length;
  return List.generate(n, (r) => List.generate(m, (c) {
        var s = 0;
        for (var i = 0; i < k; i++) {
          s += a[r][i] * b[i][c];
        }
        return s;
      }));
}

List<List<int>> transpose(List<List<int>> m) => [
      for (var c = 0; c < m[0].length; c++) [for (final row in m) row[c]]
    ];

void main() {
  final a = [
    [1, 2],
    [3, 4],
  ];
  final b = [[0, 1], [1, 0]];
  print(multiply(a, b));
  print(transpose(a));
}
