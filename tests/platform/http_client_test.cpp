// The small HTTP client against the loopback classroom server: what arrives
// on the wire, what comes back, time-outs and callers that go away.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <memory>

#include "services/net/http_client.h"
#include "support/fake_classroom_server.h"
#include "support/test_env.h"

namespace {

using qvtest::FakeClassroomServer;

QUrl at(const FakeClassroomServer& server, const QString& path) { return QUrl(server.baseUrl() + path); }

// Turns the callback into a return value. The wait lasts two seconds longer than the request's own
// time-out, so a timed-out request still comes back as a response, and an empty result means the
// callback never ran. The context object lives until the wait is over, since destroying it earlier
// would cancel the call.
std::optional<HttpResponse> getNow(const QUrl& url, const HttpFields& query, int timeoutMs = 3000) {
  QObject context;
  return qvtest::awaitResult<HttpResponse>(
      [&](auto done) { HttpClient::get(url, query, timeoutMs, &context, done); }, timeoutMs + 2000);
}

}  // namespace

TEST(HttpClient, FieldsArriveExactlyAsWritten) {
  FakeClassroomServer server;
  server.replyJson("/echo", {{"ok", true}});
  // Blanks, plus signs, the separators and non-ASCII text must survive both
  // the query and the form body.
  const HttpFields fields = {{"class", "X1+B"}, {"name", "Siti & Budi = 2"}, {"note", "100% ✓ é/?"}, {"empty", ""}};

  auto r = getNow(QUrl(server.baseUrl() + "/echo?stale=1"), fields);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  ASSERT_EQ(server.count("/echo"), 1);
  const auto get = server.requests("/echo")[0];
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(get.query, (qvtest::Fields{{"class", "X1+B"}, {"name", "Siti & Budi = 2"}, {"note", "100% ✓ é/?"},
                                       {"empty", ""}}));  // the address's own query is replaced

  QObject context;
  auto posted = qvtest::awaitResult<HttpResponse>(
      [&](auto done) { HttpClient::postForm(at(server, "/echo"), fields, 3000, &context, done); });
  ASSERT_TRUE(posted);
  // Requests to a path are kept in order of arrival: entry 0 is the GET above, entry 1 this POST.
  const auto post = server.requests("/echo")[1];
  EXPECT_EQ(post.method, "POST");
  EXPECT_TRUE(post.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
  // The same pairs, in the same order, come out of the form body as out of the query, including
  // the empty value.
  EXPECT_EQ(post.form, get.query);
  EXPECT_TRUE(post.query.isEmpty());
}

TEST(HttpClient, StatusBodyAndFailuresComeBackAsValues) {
  FakeClassroomServer server;
  server.reply("/busy", qvtest::ScriptedReply(503, "try later"));
  server.reply("/drop", qvtest::ScriptedReply::dropped());

  auto busy = getNow(at(server, "/busy"), {});
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->status, 503);
  EXPECT_EQ(busy->body, "try later");
  // A 503 is still a reply, so it has a status and a body but no error text. The dropped
  // connection below is the reverse: no reply, and an error.
  EXPECT_TRUE(busy->error.isEmpty());

  auto dropped = getNow(at(server, "/drop"), {});
  ASSERT_TRUE(dropped);
  EXPECT_FALSE(dropped->hasReply());
  EXPECT_FALSE(dropped->error.isEmpty());

  // Nobody listens on the port of a closed server.
  quint16 port;
  {
    FakeClassroomServer gone;
    // Remember the port, then let the block destroy the server, so the next connection to that
    // port is refused.
    port = gone.port();
  }
  auto refused = getNow(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), {});
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->hasReply());

  // An unusable address also reaches the callback, as a response with an error, so callers need
  // only one path for failures.
  auto invalid = getNow(QUrl("not a url"), {});
  ASSERT_TRUE(invalid);
  EXPECT_EQ(invalid->error, "invalid address");
  // Calls may still be winding down when their answer arrives, so the counter is given time to
  // fall to zero.
  EXPECT_TRUE(QTest::qWaitFor([] { return HttpClient::activeCalls() == 0; }, 2000));
  EXPECT_EQ(HttpClient::activeCalls(), 0);
}

TEST(HttpClient, TimeOutCoversTheWholeExchange) {
  FakeClassroomServer server;
  server.reply("/slow", qvtest::ScriptedReply(200, "{}").after(1500));
  QElapsedTimer clock;
  clock.start();
  auto r = getNow(at(server, "/slow"), {}, 100);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->timedOut);
  EXPECT_FALSE(r->hasReply());
  // The limit lies between the 100 ms time-out and the 1500 ms reply, so a client that waited for
  // the server would fail here.
  EXPECT_LT(clock.elapsed(), 1200);

  // The same slow path with a longer time-out succeeds, which shows that only the limit ended the
  // first call.
  auto patient = getNow(at(server, "/slow"), {}, 6000);
  ASSERT_TRUE(patient);
  EXPECT_EQ(patient->status, 200);
}

TEST(HttpClient, ACallerThatGoesAwayGetsNoAnswer) {
  FakeClassroomServer server;
  server.reply("/slow", qvtest::ScriptedReply(200, "{}").after(150));
  bool called = false;
  // Held by pointer so that the test can destroy the caller while its request is still open.
  auto context = std::make_unique<QObject>();
  HttpClient::get(at(server, "/slow"), {}, 3000, context.get(), [&](const HttpResponse&) { called = true; });
  // Wait until the server has the request; otherwise the context could go before anything was
  // sent, and the test would prove less.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.count("/slow") == 1; }, 2000));
  context.reset();
  EXPECT_EQ(HttpClient::activeCalls(), 0);  // its manager went with it
  // Twice the server's 150 ms delay, so a reply that was still being delivered would have set the
  // flag by now.
  QTest::qWait(300);
  EXPECT_FALSE(called);
}

TEST(HttpClient, ClassroomReplyCountsOnlyOkTrueObjectsWithStatus200) {
  struct Case {
    int status;
    QByteArray body;
    bool counts;
  };
  // A reply counts only with status 200, an object as its body, and "ok" as the JSON boolean true.
  // The number 1, the string "true" and an object wrapped in an array are all turned down, and so
  // is a good body under status 500.
  const Case cases[] = {
      {200, R"({"ok":true,"x":1})", true},
      {200, R"({"ok":1})", false},
      {200, R"({"ok":"true"})", false},
      {200, R"({"ok":false,"error":"nope"})", false},
      {200, R"({"x":1})", false},
      {200, R"([{"ok":true}])", false},
      {200, "<html>ok</html>", false},
      {500, R"({"ok":true})", false},
      {0, "", false},
  };
  for (const Case& c : cases) {
    HttpResponse r;
    r.status = c.status;
    r.body = c.body;
    EXPECT_EQ(classroomReply(r).has_value(), c.counts) << c.status << " " << c.body.toStdString();
  }
  HttpResponse refusal;
  refusal.status = 403;
  refusal.body = R"({"ok":false,"error":"not_allowed"})";
  // jsonObjectBody() reads the object whatever the status, so the error code of a refused request
  // stays available even though classroomReply() accepts only status 200.
  ASSERT_TRUE(jsonObjectBody(refusal));
  EXPECT_EQ((*jsonObjectBody(refusal))["error"], "not_allowed");
}

TEST(HttpClient, RepliesPastTheCapEndAsErrors) {
  FakeClassroomServer server;
  const qint64 cap = HttpClient::kMaxReplyBytes;
  // The JSON around the padding takes 20 bytes, so the body is cap - 100 + 20 = cap - 80 bytes
  // long, just inside the limit.
  const QByteArray fitting = R"({"ok":true,"pad":")" + QByteArray(cap - 100, 'a') + R"("})";
  server.reply("/fits", qvtest::ScriptedReply(200, fitting));
  server.reply("/declared", qvtest::ScriptedReply(200, QByteArray(cap + 1, 'a')));
  server.reply("/endless", qvtest::ScriptedReply::streamed(64 * cap));  // never ends within the test
  server.reply("/streamed", qvtest::ScriptedReply::streamed(cap / 2));

  // Just under the cap: the whole body, parsed once before the answer came.
  auto fits = getNow(at(server, "/fits"), {}, 10000);
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->status, 200);
  EXPECT_EQ(fits->body, fitting);
  ASSERT_TRUE(fits->parsedBody);
  EXPECT_TRUE(classroomReply(*fits));

  // A body without a length is read whole while it stays under the cap.
  auto streamed = getNow(at(server, "/streamed"), {}, 10000);
  ASSERT_TRUE(streamed);
  EXPECT_EQ(streamed->status, 200);
  EXPECT_EQ(streamed->body.size(), cap / 2);
  // Read whole, but the streamed filler is no JSON object, so there is nothing to parse.
  EXPECT_FALSE(jsonObjectBody(*streamed));

  // One byte over, declared or streamed: no reply, an error, and reading stops
  // long before the time-out (the endless one would take minutes).
  for (const QString& path : {QStringLiteral("/declared"), QStringLiteral("/endless")}) {
    QElapsedTimer clock;
    clock.start();
    // The time-out is twice the 10 seconds allowed below, so a pass shows that the size limit
    // ended the call and not the clock.
    auto r = getNow(at(server, path), {}, 20000);
    ASSERT_TRUE(r) << path.toStdString();
    EXPECT_FALSE(r->hasReply()) << path.toStdString();
    EXPECT_TRUE(r->tooLarge) << path.toStdString();
    EXPECT_TRUE(r->body.isEmpty()) << path.toStdString();
    EXPECT_FALSE(r->error.isEmpty()) << path.toStdString();
    EXPECT_FALSE(r->timedOut) << path.toStdString();
    EXPECT_LT(clock.elapsed(), 10000) << path.toStdString();
  }
  // Aborted calls must be released as well, not only those that finished normally.
  EXPECT_TRUE(QTest::qWaitFor([] { return HttpClient::activeCalls() == 0; }, 2000));
}
