enum Status { open, done }

class Todo {
  final int id;
  final String title;
  Status status;
  Todo(this.id, this.title, {this.status = Status.open});
  @override
  String toString() => '$id:$title[${status.name}]';
}

class TodoStore {
  final _items = <Todo>[];
  final _listeners = <void Function(List<Todo>)>[];

  Todo add(String title) {
    if (title.trim().isEmpty) {
      throw ArgumentError('judul kosong');
    }
    final t = Todo(_items.length + 1, title.trim());
    _items.add(t);
    _emit();
    return t;
  }

  void toggle(int id) {
    for (final t in _items) {
      if (t.id == id) {
        t.status = t.status == Status.open ? Status.done : Status.open;
      }
    }
    _emit();
  }

  void Function() subscribe(void Function(List<Todo>) f) {
    _listeners.add(f);
    return () => _listeners.remove(f);
  }

  void _emit() { for (final f in _listeners) f(_items); }
}

void main() {
  final store = TodoStore();
  final off = store.subscribe((items) => print(items.join(' ')));
  store.add('belajar loop');
  store.add('  kerjakan kuis  ');
  store.toggle(1);
  off();
  store.add('tidak tercetak');
}
