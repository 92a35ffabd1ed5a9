typedef IntOp = int Function(int a, int b);
typedef Json = Map<String, dynamic>;

int apply(IntOp op, int a, int b) => op(a, b);

Json toJson(String name, List<int> scores) => {
      'name': name,
      'scores': scores,
      'avg': scores.isEmpty ? 0 : scores.reduce((a, b) => a + b) / scores.length,
    };

void main() {
  final ops = <String, IntOp>{
    '+': (a, b) => a + b,
    '-': (a, b) => a - b,
    'max': (a, b) => a > b ? a : b,
  };
  ops.forEach((k, f) => print('$k ${apply(f, 7, 3)}'));
  print(toJson('Ani', [90, 80]));
}
