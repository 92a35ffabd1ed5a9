import 'util.dart';
void main() {
  hitung(3);
}
//--
int hitung(int n) {
  if (n <= 1) return 1;
  return n * hitung(n - 1);
}
