import java.util.EnumMap;
import java.util.Map;

public class Enums {
enum Planet {
MERCURY(3.303e+23, 2.4397e6),
EARTH(5.976e+24, 6.37814e6);
private final double mass, radius;
Planet(double mass, double radius) { this.mass = mass; this.radius = radius; }
double surfaceGravity() { return 6.67300E-11 * mass / (radius * radius); }
}
enum Light { RED, YELLOW, GREEN;
Light next() { return values()[(ordinal() + 1) % values().length]; }
}
public static void main(String[] args) {
Map<Light, Integer> seconds = new EnumMap<>(Light.class);
seconds.put(Light.RED, 30);
seconds.put(Light.GREEN, 25);
Light l = Light.RED;
for (int i = 0; i < 4; i++) { System.out.println(l + " " + seconds.getOrDefault(l, 5)); l = l.next(); }
for (Planet p : Planet.values()) System.out.printf("%s %.2f%n", p, p.surfaceGravity());
}
}
