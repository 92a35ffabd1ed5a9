/*
 * Prints the larger number of three integer pairs.
 */
#include <iostream>
using namespace std;

int maks(int a, int b) {
  if (a > b) {
    return a;
  }
  // Equal values end here too, where either one is right.
  return b;
}

int main() {
  cout << "maks(3, 7) = " << maks(3, 7) << endl;
  cout << "maks(12, 5) = " << maks(12, 5) << endl;
  cout << "maks(-4, -9) = " << maks(-4, -9) << endl;
  return 0;
}
