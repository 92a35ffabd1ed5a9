class Widget {
  const Widget();
}

class Text extends Widget {
  final String data;
  const Text(this.data);
}

class Column extends Widget {
  final List<Widget> children;
  const Column({required this.children});
}

class Padding extends Widget {
  final double padding;
  final Widget child;
  const Padding({this.padding = 8, required this.child});
}

class Counter {
  int value = 0;
  void setState(void Function() fn) => fn();

  Widget build() {
    return Column(
      children: [
        const Text('Judul'),
        Padding(
          padding: 16,
          child: Text('Nilai: $value'),
        ),
        if (value > 0) Text('positif'),
        for (var i = 0; i < 2; i++) Text('baris $i'),
      ],
    );
  }

  void increment() {
    setState(() {
      value++;
    });
  }
}

void main() {
  final c = Counter()..increment();
  print((c.build() as Column).children.length);
}
