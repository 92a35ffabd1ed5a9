class User {
  final String name;
  final String? email;
  User(this.name, [this.email]);
}

String describe(User? u) {
  final mail = u?.email ?? 'tanpa email';
  return '${u?.name ?? 'anonim'} <$mail>';
}

void main() {
  User? maybe;
  print(describe(maybe));
  maybe ??= User('Ani', 'ani@contoh.id');
  print(describe(maybe));
  late final int computed;
  computed = maybe.name.length;
  int? count;
  count = (count ?? 0) + computed;
  final len = maybe.email!.length;
  print('$count $len ${maybe.email?.toUpperCase()}');
}
