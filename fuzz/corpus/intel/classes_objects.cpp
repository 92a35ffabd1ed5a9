// Classes with constructors, initializer lists, methods defined outside the
// class, inheritance and objects made with constructor arguments.
#include <iostream>
#include <string>
using namespace std;

class Persegi {
private:
    double sisi;

public:
    Persegi(double s) : sisi(s) {}
    double luas() const;
    double keliling() const { return 4 * sisi; }
};

double Persegi::luas() const {
    return sisi * sisi;
}

class Hewan {
protected:
    string nama;

public:
    Hewan(const string& n) : nama(n) {}
    // Virtual, so deleting a Kucing through a Hewan pointer would run the derived destructor too.
    virtual ~Hewan() {}
    virtual string suara() const { return "..."; }
    // The call to suara() is dispatched on the object's real type, so a Kucing named "Tom" gives
    // "Tom berkata meong" although this method is not overridden.
    string perkenalan() const { return nama + " berkata " + suara(); }
};

class Kucing : public Hewan {
public:
    Kucing(const string& n) : Hewan(n) {}
    string suara() const override { return "meong"; }
};

struct Titik {
    int x, y;
    Titik(int a, int b) : x(a), y(b) {}
    // Each negative coordinate is negated before the sum, so (3, -4) gives 3 + 4 = 7.
    int jarakManhattan() const { return (x < 0 ? -x : x) + (y < 0 ? -y : y); }
};

int main() {
    Persegi p(3.5);
    cout << "luas " << p.luas() << ", keliling " << p.keliling() << endl;

    Kucing kucing("Tom");
    cout << kucing.perkenalan() << endl;

    Titik t(3, -4);
    Titik *ptr = &t;
    cout << "jarak " << ptr->jarakManhattan() << " dari (" << t.x << ", " << t.y << ")" << endl;

    Persegi *besar = new Persegi(10);
    cout << besar->luas() << endl;
    // No smart pointer owns this object, so it must be deleted by hand, after its last use.
    delete besar;
    return 0;
}
