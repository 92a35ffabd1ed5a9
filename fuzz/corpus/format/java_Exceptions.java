import java.io.*;

public class Exceptions {
    static class GradeException extends Exception {
        GradeException(String msg) { super(msg); }
    }

    static int parse(String s) throws GradeException {
        try {
            int v = Integer.parseInt(s.trim());
            if (v < 0 || v > 100) throw new GradeException("di luar rentang: " + v);
            return v;
        } catch (NumberFormatException e) {
            throw new GradeException("bukan angka: '" + s + "'");
        } finally {
            System.out.println("cek " + s);
        }
    }

    public static void main(String[] args) throws IOException {
        String[] inputs = {"90", " 75 ", "x", "120"};
        for (String in : inputs) {
            try {
                System.out.println(parse(in));
            } catch (GradeException e) {
                System.out.println("error: " + e.getMessage());
            }
        }
        try (StringReader r = new StringReader("abc"); BufferedReader br = new BufferedReader(r)) {
            System.out.println(br.readLine());
        }
    }
}
