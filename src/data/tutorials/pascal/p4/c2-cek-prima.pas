program CekBilanganPrima;

// TODO: tulis function isPrima(n: integer): boolean;
// TODO: n < 2 bukan prima; selain itu cek pembagi dari 2 sampai n - 1 dengan mod

begin
  writeln('=== Cek Bilangan Prima ===');
  if isPrima(7) then
    writeln('7 adalah bilangan prima')
  else
    writeln('7 bukan bilangan prima');
end.
