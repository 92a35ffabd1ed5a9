enum Planet {
  mercury(mass: 3.303e+23, radius: 2.4397e6),
  earth(mass: 5.976e+24, radius: 6.37814e6);

  const Planet({required this.mass, required this.radius});
  final double mass;
  final double radius;

  double get surfaceGravity => 6.67300E-11 * mass / (radius * radius);
}

enum Light { red, yellow, green }

Light next(Light l) => Light.values[(l.index + 1) % Light.values.length];

void main() {
  for (final p in Planet.values) {
    print('${p.name} ${p.surfaceGravity.toStringAsFixed(2)}');
  }
  var l = Light.red;
  for (var i = 0; i < 4; i++) { print(l); l = next(l); }
}
