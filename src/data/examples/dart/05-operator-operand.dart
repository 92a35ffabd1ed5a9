/// Operator & Operand
///
/// Operator perbandingan, logika, penugasan, dan kondisional.
/// Operand adalah nilai yang diolah operator: pada 10 < 20,
/// operatornya < dan operand-nya 10 dan 20.
void main() {
  int x = 10;
  int y = 20;

  print('=== Perbandingan ===');
  print('$x == $y : ${x == y}');
  print('$x != $y : ${x != y}');
  print('$x > $y  : ${x > y}');
  print('$x < $y  : ${x < y}');
  print('$x >= $y : ${x >= y}');
  print('$x <= $y : ${x <= y}');

  print('');
  print('=== Logika ===');
  bool hujan = true;
  bool bawaPayung = false;
  print('hujan && bawaPayung : ${hujan && bawaPayung}'); // dan
  print('hujan || bawaPayung : ${hujan || bawaPayung}'); // atau
  print('!bawaPayung         : ${!bawaPayung}'); // tidak

  print('');
  print('=== Penugasan ===');
  int poin = 50;
  poin += 10; // sama dengan poin = poin + 10
  print('poin += 10  -> $poin');
  poin -= 5;
  print('poin -= 5   -> $poin');
  poin *= 2;
  print('poin *= 2   -> $poin');
  poin ~/= 4;
  print('poin ~/= 4  -> $poin');

  print('');
  print('=== Kondisional ===');
  int nilai = 85;
  int kkm = 70;
  String hasil = nilai >= kkm ? 'LULUS' : 'TIDAK LULUS';
  print('Nilai $nilai dengan KKM $kkm: $hasil');
}
