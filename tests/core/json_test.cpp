/*
 * Checks the path from JSON text to a tree and back: parseJson builds the tree, the field readers
 * take values out by kind, and dumpJson writes it again. Key order and the difference between 2
 * and 2.0 count as data, so a round trip must return the same bytes. Failures arrive as JsonError,
 * except through tryParseJson, which returns no value and can fill in an error text.
 */
#include <gtest/gtest.h>

#include "services/core/json.h"

using namespace qv;

TEST(Json, RoundTripKeepsKeyOrderAndNumberKindsByteForByte) {
  const QByteArray texts[] = {
      R"({"nextId":3,"nodes":[{"id":1,"x":10.0,"y":2.5,"title":"Mulai"}],"edges":[]})",
      R"({"z":1,"a":2,"m":{"b":3.0,"a":-0.0}})",
      R"({"big":9223372036854775807,"small":-9223372036854775808,"tiny":1e-07,"huge":1e+21})",
      R"({"text":"Halo, dunia ✓ \"kutip\"","list":[1,2.0,"3",null,true]})",
  };
  for (const auto& text : texts) {
    const Json j = parseJson(text);
    EXPECT_EQ(dumpJson(j), text) << text.constData();
    // Indenting adds only white space, so reading that form again must lead back to the compact
    // bytes.
    EXPECT_EQ(dumpJson(parseJson(dumpJson(j, 2))), text) << "indented form re-read";
  }
}

TEST(Json, IntegerAndRealAreToldApart) {
  const Json j = parseJson(QByteArray(R"({"a":3,"b":3.0})"));
  EXPECT_EQ(jsonKind(j["a"]), JsonKind::integer);
  EXPECT_EQ(jsonKind(j["b"]), JsonKind::real);
  EXPECT_EQ(requireInt(j, "a"), 3);
  // 3.0 is refused although its value is whole, because the kind decides. requireNumber takes both
  // kinds.
  EXPECT_THROW(requireInt(j, "b"), JsonError);
  EXPECT_DOUBLE_EQ(requireNumber(j, "a"), 3.0);
  EXPECT_DOUBLE_EQ(requireNumber(j, "b"), 3.0);
}

TEST(Json, FieldReadersFollowTheTypeRules) {
  const Json j = parseJson(QByteArray(R"({"i":7,"r":1.5,"s":"x","n":null,"b":true,"a":[],"o":{}})"));
  // Absent or null: optional gives nullopt, require throws.
  EXPECT_FALSE(optionalInt(j, "missing").has_value());
  EXPECT_FALSE(optionalString(j, "n").has_value());
  EXPECT_THROW(requireString(j, "n"), JsonError);
  EXPECT_THROW(requireString(j, "missing"), JsonError);
  // Wrong kind throws for both, and the message names the field.
  try {
    (void)optionalString(j, "i");
    FAIL() << "no throw";
  } catch (const JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("\"i\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("expected text"), std::string::npos) << e.what();
  }
  EXPECT_THROW(optionalBool(j, "s"), JsonError);
  EXPECT_THROW(requireArray(j, "o"), JsonError);
  EXPECT_THROW(requireObject(j, "a"), JsonError);
  EXPECT_EQ(*optionalString(j, "s"), "x");
  EXPECT_TRUE(requireBool(j, "b"));
  EXPECT_THROW(requireInt(Json::array(), "i"), JsonError) << "reading a field of a non-object";
}

TEST(Json, MalformedTextIsAnErrorNotACrash) {
  QString error;
  EXPECT_FALSE(tryParseJson(QByteArray("{\"a\":"), &error).has_value());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_THROW(parseJson(QByteArray("[1,2")), JsonError);
  EXPECT_FALSE(tryParseJson(QByteArray("")).has_value());
}

TEST(Json, InvalidUtf8IsReplacedOnWriteInsteadOfThrowing) {
  Json j = Json::object();
  // The literal is split because \xffb would be read as one hex escape. The byte 0xff never occurs
  // in valid UTF-8.
  j["bad"] = std::string("a\xff" "b");
  EXPECT_NO_THROW(dumpJson(j));
}

TEST(Json, DeepNestingIsRefusedNotAStackOverflow) {
  // The brackets match, so the text is well formed and only a depth limit can refuse it. That
  // limit lies somewhere between 100 and 200000 levels.
  const QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
  EXPECT_THROW(parseJson(deep), JsonError);
  const QByteArray fine = QByteArray(100, '[') + QByteArray(100, ']');
  EXPECT_NO_THROW(parseJson(fine));
}
