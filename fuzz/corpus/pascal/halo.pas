program Halo;
{ Program pertama: menulis ke layar }
begin
  writeln('Halo, dunia!');
  writeln('Selamat belajar Pascal');
  write('Baris ini ');
  write('bersambung');
  writeln;
  writeln('Angka: ', 42, ', teks: ', 'abc', ', benar: ', true);
  writeln;  (* baris kosong *)
  writeln('It''s done') // kutip di dalam teks
end.
