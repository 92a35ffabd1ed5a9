program Kalkulator;
var
  a, b, hasil: real;
  op: char;
  lagi: char;
begin
  repeat
    write('Bilangan pertama: '); readln(a);
    write('Operator (+ - * /): '); readln(op);
    write('Bilangan kedua: '); readln(b);
    case op of
      '+': hasil := a + b;
      '-': hasil := a - b;
      '*': hasil := a * b;
      '/': if b <> 0 then hasil := a / b
           else begin writeln('Tidak bisa dibagi nol'); hasil := 0; end;
    else
      begin
        writeln('Operator tidak dikenal');
        hasil := 0;
      end;
    end;
    writeln(a:0:2, ' ', op, ' ', b:0:2, ' = ', hasil:0:2);
    write('Lagi (y/t)? '); readln(lagi);
  until (lagi = 't') or (lagi = 'T');
  writeln('Selesai');
end.
