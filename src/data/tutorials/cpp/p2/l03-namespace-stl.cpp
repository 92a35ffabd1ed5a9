/*
 * Lists five fixed scores, then shows that std::cout and plain cout name the same stream.
 */
#include <iostream>
using namespace std;

int main() {
  int nilai[5] = {80, 95, 72, 88, 64};

  cout << "Daftar nilai:" << endl;
  for (int i = 0; i < 5; i++) {
    cout << "Nilai ke-" << i + 1 << ": " << nilai[i] << endl;
  }
  std::cout << "Baris ini ditulis dengan awalan std::" << std::endl;
  return 0;
}
