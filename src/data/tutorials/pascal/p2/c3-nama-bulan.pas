program NamaBulan;
var
  bulan: integer;
begin
  write('Nomor bulan (1-12): ');
  readln(bulan);
  // TODO: tulis case bulan of dengan cabang 1: 'Januari' sampai 12: 'Desember'
  // TODO: tambahkan else yang menampilkan 'Bulan tidak valid'
  // TODO: tutup case dengan end;
end.
