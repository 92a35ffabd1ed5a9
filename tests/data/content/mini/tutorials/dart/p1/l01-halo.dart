/// Program Halo
void main() {
  print('Halo, Dunia!');
}
