program OlahTeks;
var
  kata, kalimat, balik: string;
  i: integer;
begin
  kata := 'Pascal';
  kalimat := 'Belajar ' + kata + ' itu menyenangkan';
  writeln(kalimat);
  writeln('Panjang kalimat: ', length(kalimat));
  writeln('Huruf besar: ', upcase(kata));
  writeln('Huruf kecil: ', lowercase(kata));
  balik := '';
  for i := length(kata) downto 1 do
    balik := balik + lowercase(chr(ord('a') + i - 1));
  writeln('Huruf a..f terbalik: ', balik);
  if 'apel' < 'jeruk' then writeln('apel sebelum jeruk');
  if 'Zebra' < 'apel' then writeln('huruf besar lebih dulu');
  if kata = 'Pascal' then writeln('sama');
  if kata <> 'pascal' then writeln('beda huruf besar/kecil');
  kata := kata + '!';
  writeln(kata, ' (', length(kata), ' huruf)');
  kalimat := '';
  writeln('Kosong: [', kalimat, '] panjang ', length(kalimat));
end.
