program nilai;
var
  skor: integer;
  huruf: char;
begin
  readln(skor);
  case skor of
    90..100: huruf := 'A';
    80..89: huruf := 'B';
    70..79: huruf := 'C';
  else
    huruf := 'D';
  end;
  writeln('Huruf: ', huruf);
  case skor mod 3 of
    0: writeln('habis dibagi 3');
    1, 2: writeln('bersisa');
  end;
end.
