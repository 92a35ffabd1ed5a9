sealed class Shape {}

class Circle extends Shape {
  final double r;
  Circle(this.r);
}

class Square extends Shape {
  final double s;
  Square(this.s);
}

double area(Shape s) => switch (s) {
      Circle(r: var r) => 3.14159 * r * r,
      Square(s: var side) => side * side,
    };

String grade(int score) {
  switch (score ~/ 10) {
    case 10:
    case 9:
      return 'A';
    case 8:
      return 'B';
    case 7: return 'C';
    default:
      return 'D';
  }
}

void main() {
  var (a, b) = (1, 'dua');
  final record = (x: 3, y: 4);
  print('${area(Circle(1))} ${area(Square(2))} ${grade(95)} ${grade(72)} $a $b ${record.x + record.y}');
  var list = [1, 2, 3];
  if (list case [var first, ...]) print(first);
}
