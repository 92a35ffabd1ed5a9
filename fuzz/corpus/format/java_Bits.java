public class Bits {
    public static void main(String[] args) {
        int x = 0b1011_0110;
        int y = x >>> 2;
        int z = x >> 1;
        x <<= 3;
        x >>>= 1;
        x >>= 1;
        x &= 0xFF;
        x |= 1;
        x ^= 0x10;
        long big = 1_000_000_000L * 3;
        double d = 1e-5 + 2.5E+3 - .5;
        float f = 3.14f;
        boolean b = x > y && y >= z || !(z <= 0);
        System.out.println(x + " " + y + " " + z + " " + big + " " + d + " " + f + " " + b + " " + (x == y ? "eq" : "ne"));
        System.out.println(Integer.toBinaryString(~x & 0xF) + (char) ('a' + 2) + (int) 'Z');
    }
}
