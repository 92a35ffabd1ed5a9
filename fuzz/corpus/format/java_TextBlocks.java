public class TextBlocks {
    public static void main(String[] args) {
        String json = """
            {
              "name": "Quorvane",
                "nested": { "a": 1 }
            }
            """;
        String html = """
<html>
    <body>{ not java }</body>
</html>""";
        String escaped = "quote \" brace { paren ( // not a comment";
        char q = '\'';
        System.out.println(json + html + escaped + q);
    }
}
