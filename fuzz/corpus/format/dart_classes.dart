abstract class Animal {
  final String name;
  Animal(this.name);
  String sound();
  void speak() => print('$name: ${sound()}');
}

mixin Swimmer {
  String swim() => 'berenang';
}

class Duck extends Animal with Swimmer {
  Duck(super.name);
  @override
  String sound() => 'kwek';
}

class Dog extends Animal {
  int _tricks = 0;
  Dog(String name) : super(name);
  int get tricks => _tricks;
  set tricks(int v) { if (v >= 0) _tricks = v; }
  @override
  String sound() { return 'guk'; }
}

extension Shout on String {
  String get shout => toUpperCase() + '!';
}

void main() {
  final animals = <Animal>[Duck('Donal'), Dog('Rex')..tricks = 3];
  for (final a in animals) { a.speak(); }
  print((animals.first as Duck).swim().shout);
  print((animals.last as Dog).tricks);
}
