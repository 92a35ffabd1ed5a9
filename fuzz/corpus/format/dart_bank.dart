class InsufficientFunds implements Exception {
  final double needed;
  InsufficientFunds(this.needed);
  @override
  String toString() => 'Saldo kurang $needed';
}

class Account {
  final String owner;
  double _balance;
  final List<String> _log = [];

  Account(this.owner, [this._balance = 0]);

  double get balance => _balance;

  void deposit(double amount) {
    if (amount <= 0) throw ArgumentError.value(amount, 'amount');
    _balance += amount;
    _log.add('+$amount');
  }

  void withdraw(double amount) {
    if (amount > _balance) {
      throw InsufficientFunds(amount - _balance);
    }
    _balance -= amount;
    _log.add('-$amount');
  }

  List<String> get log => List.unmodifiable(_log);
}

void main() {
  final a = Account('Budi', 100);
  a.deposit(50);
  try {
    a.withdraw(500);
  } on InsufficientFunds catch (e) {
    print(e);
  }
  a.withdraw(20);
  print('${a.owner} ${a.balance} ${a.log}');
}
