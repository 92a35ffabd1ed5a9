import 'dart:io';

void main() {
	stdout.write('Masukkan dua angka: ');
	final line = stdin.readLineSync() ?? '';
	final parts = line.split(RegExp(r'\s+')).where((p) => p.isNotEmpty).toList();
	if (parts.length < 2) {
		print('butuh dua angka');
		return;
	}
	final a = int.tryParse(parts[0]), b = int.tryParse(parts[1]);
	if (a == null || b == null) {
		print('bukan angka');
	} else if (b == 0) {
		print('pembagi nol');
	} else {
		print('${a + b} ${a - b} ${a * b} ${a ~/ b} ${a / b}');
	}
}
