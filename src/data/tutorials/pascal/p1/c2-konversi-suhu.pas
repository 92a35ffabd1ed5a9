program KonversiSuhu;
var
  celsius: real;
begin
  write('Suhu (Celsius): ');
  readln(celsius);
  // TODO: tambahkan variabel fahrenheit: real di bagian var
  // TODO: hitung fahrenheit := celsius * 9 / 5 + 32;
  // TODO: tampilkan hasilnya dengan format :0:2, misalnya writeln(fahrenheit:0:2)
end.
