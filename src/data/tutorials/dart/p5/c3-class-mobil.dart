/// Tantangan 3: Class Mobil
class Mobil {
  String merek;
  int kecepatan = 0;

  Mobil(this.merek);

  void maju() {
    // TODO: tambah kecepatan 10 km/jam
  }

  void rem() {
    // TODO: kurangi kecepatan 5 km/jam, tetapi tidak boleh di bawah 0
  }

  void info() {
    print('$merek melaju $kecepatan km/jam');
  }
}

void main() {
  Mobil mobil = Mobil('Sedan Merah');
  mobil.maju();
  mobil.maju();
  mobil.rem();
  mobil.info();
}
