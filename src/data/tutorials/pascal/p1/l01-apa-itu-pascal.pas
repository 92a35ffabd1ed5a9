program ApaItuPascal;
begin
  writeln('Halo, nama saya Rina!');
  writeln('Saya sedang belajar Pascal.');
  write('Pascal dibuat tahun ');
  writeln(1970);
end.
