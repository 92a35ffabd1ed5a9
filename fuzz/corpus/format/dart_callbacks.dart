void run(void Function() f) => f();

void main() {
  var items = [1, 2, 3];
  items.forEach((x) {
    print(x);
  });
  run(() {
    print('callback');
  });
  var doubled = items.map((x) {
    return x * 2;
  }).toList();
  Future.delayed(Duration(milliseconds: 1), () {
    print(doubled);
  });
  items.where((x) => x.isOdd).forEach(print);
}
