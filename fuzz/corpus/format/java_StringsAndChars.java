public class StringsAndChars {
    public static void main(String[] args) {
        String s = "if (x) { y(); } // not code /* either */";
        String path = "C:\\Users\\ani";
        char open = '{', close = '}', quote = '"', apos = '\'';
        int opens = 0;
        for (char c : s.toCharArray()) if (c == open) opens++;
        StringBuilder sb = new StringBuilder();
        for (int i = s.length() - 1; i >= 0; i--) sb.append(s.charAt(i));
        System.out.println(opens + " " + path + " " + close + quote + apos);
        System.out.println(sb.reverse().toString().equals(s) ? "sama" : "beda");
        String multi = "baris satu\n" +
            "baris dua { }\n" +
            "baris tiga";
        System.out.println(multi.split("\n").length);
    }
}
