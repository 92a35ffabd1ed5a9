program ProfilSiswa;
var
  nama, kelas: string;
  umur: integer;
begin
  write('Nama  : ');
  readln(nama);
  write('Kelas : ');
  readln(kelas);
  write('Umur  : ');
  readln(umur);
  // TODO: cetak satu baris kosong dengan writeln;
  // TODO: tampilkan kembali nama, kelas, dan umur dengan writeln
end.
