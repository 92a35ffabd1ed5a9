program SapaInput;
var
  nama: string;
  umur: integer;
begin
  write('Siapa namamu? ');
  readln(nama);
  write('Berapa umurmu? ');
  readln(umur);
  writeln('Halo, ', nama, '!');
  writeln('Tahun depan umurmu ', umur + 1, ' tahun.');
  if umur >= 17 then
    writeln('Kamu sudah boleh punya KTP.')
  else
    writeln('Kamu belum boleh punya KTP.');
end.
