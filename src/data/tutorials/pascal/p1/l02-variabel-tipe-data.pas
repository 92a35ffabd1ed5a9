program VariabelTipeData;
var
  nama: string;
  umur: integer;
  tinggi: real;
  kelas: char;
begin
  nama := 'Budi';
  umur := 16;
  tinggi := 165.5;
  kelas := 'B';
  writeln('Nama   : ', nama);
  writeln('Umur   : ', umur, ' tahun');
  writeln('Tinggi : ', tinggi:0:1, ' cm');
  writeln('Kelas  : X-', kelas);
end.
