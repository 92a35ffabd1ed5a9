program InputOutput;
var
  nama: string;
  umur: integer;
begin
  write('Masukkan nama: ');
  readln(nama);
  write('Masukkan umur: ');
  readln(umur);
  writeln;
  writeln('Halo, ', nama, '!');
  writeln('Umur kamu ', umur, ' tahun.');
end.
