/// Demonstrasi switch-case di Dart
///
/// Menampilkan penggunaan switch untuk
/// mencocokkan nilai dengan banyak case.
void main() {
  // Switch dengan String
  String hari = 'Senin';

  switch (hari) {
    case 'Senin':
      print('Hari belajar Dart!');
      break;
    case 'Selasa':
      print('Hari belajar OOP!');
      break;
    case 'Rabu':
    case 'Kamis':
      print('Hari praktik coding');
      break;
    case 'Jumat':
      print('Hari review materi');
      break;
    default:
      print('Libur!');
  }

  // Switch dengan int
  int nilai = 85;
  switch (nilai ~/ 10) {
    case 10:
    case 9:
      print('Grade: A');
      break;
    case 8:
      print('Grade: B');
      break;
    case 7:
      print('Grade: C');
      break;
    default:
      print('Grade: D');
  }

  // Switch expression (Dart 3)
  String status = switch (nilai) {
    >= 90 => 'Sangat Baik',
    >= 75 => 'Baik',
    >= 60 => 'Cukup',
    _ => 'Kurang',
  };
  print('Status: $status');
}
