program NilaiHuruf;
var
  nilai, k: integer;
  huruf: char;
begin
  for k := 1 to 6 do
  begin
    readln(nilai);
    case nilai of
      85..100: huruf := 'A';
      70..84: huruf := 'B';
      55..69: huruf := 'C';
      40..54: huruf := 'D';
      0..39: huruf := 'E';
    else
      huruf := '?';
    end;
    write('Nilai ', nilai:3, ' -> ', huruf);
    case huruf of
      'A', 'B': writeln(' (baik)');
      'C': writeln(' (cukup)');
      'D', 'E': writeln(' (kurang)');
    else
      writeln(' (tidak sah)');
    end;
  end;
end.
