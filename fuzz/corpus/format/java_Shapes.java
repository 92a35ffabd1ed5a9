interface Shape { double area(); default String describe() { return getClass().getSimpleName() + " " + area(); } }

abstract class Base implements Shape {
	protected final String label;
	Base(String label) { this.label = label; }
	@Override public String toString() { return label + ":" + describe(); }
}

class Circle extends Base {
	private final double r;
	Circle(double r) { super("lingkaran"); this.r = r; }
	public double area() { return Math.PI * r * r; }
}

class Square extends Base {
	private final double s;
	Square(double s) { super("persegi"); this.s = s; }
	public double area() { return s * s; }
}

public class Shapes {
	public static void main(String[] args) {
		Shape[] all = { new Circle(1), new Square(2) };
		double total = 0;
		for (Shape sh : all) {
			System.out.println(sh);
			total += sh.area();
		}
		System.out.printf("%.2f%n", total);
	}
}
