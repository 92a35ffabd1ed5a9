import 'dart:io';

double celciusKeFahrenheit(double c) => c * 9 / 5 + 32;
double celciusKeReamur(double c) => c * 4 / 5;
double celciusKeKelvin(double c) => c + 273.15;

void main() {
  stdout.write('Suhu dalam Celcius: ');
  String teks = stdin.readLineSync() ?? '';
  double? celcius = double.tryParse(teks);
  if (celcius == null) {
    print('"$teks" bukan angka.');
    return;
  }
  print('Fahrenheit : ${celciusKeFahrenheit(celcius).toStringAsFixed(1)}');
  print('Reamur     : ${celciusKeReamur(celcius).toStringAsFixed(1)}');
  print('Kelvin     : ${celciusKeKelvin(celcius).toStringAsFixed(2)}');
  if (celcius <= 0) {
    print('Air membeku pada suhu ini.');
  } else if (celcius >= 100) {
    print('Air mendidih pada suhu ini.');
  } else {
    print('Air berwujud cair pada suhu ini.');
  }
}
