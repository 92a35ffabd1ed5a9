program KalkulatorSederhana;

// TODO: tulis procedure tampilMenu; yang mencetak pilihan + - * /
// TODO: tulis function hitung(a, b: real; op: char): real;
// TODO: di dalam hitung, pakai case op of untuk keempat operasi

begin
  writeln('=== Kalkulator Sederhana ===');
  // TODO: panggil tampilMenu; di sini
  writeln('12 + 4 = ', hitung(12, 4, '+'):0:2);
  writeln('12 / 4 = ', hitung(12, 4, '/'):0:2);
end.
