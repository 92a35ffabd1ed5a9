// The HTTP client's reply cap against the loopback classroom server: how soon
// a reply that never ends is cut off at the cap, and what reading a reply
// just under the cap costs (the body parsed on a worker).

#include <QEventLoop>

#include "bench_main.h"
#include "services/net/http_client.h"
#include "support/fake_classroom_server.h"

namespace {

HttpResponse fetch(const QString& url) {
  QObject context;
  QEventLoop loop;
  HttpResponse out;
  HttpClient::get(QUrl(url), {}, 30000, &context, [&](const HttpResponse& r) {
    out = r;
    loop.quit();
  });
  loop.exec();
  return out;
}

void BM_HttpReplyCapEndless(benchmark::State& state) {
  qvtest::FakeClassroomServer server;
  server.reply("/endless", qvtest::ScriptedReply::streamed(qint64(1) << 40));
  const QString url = server.baseUrl() + "/endless";
  for (auto _ : state) {
    const HttpResponse r = fetch(url);
    if (!r.tooLarge) state.SkipWithError("the endless reply was not cut off");
  }
  state.counters["cap_MB"] = double(HttpClient::kMaxReplyBytes) / (1024 * 1024);
}
BENCHMARK(BM_HttpReplyCapEndless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HttpReplyJustUnderCap(benchmark::State& state) {
  qvtest::FakeClassroomServer server;
  const QByteArray body = R"({"ok":true,"pad":")" + QByteArray(HttpClient::kMaxReplyBytes - 100, 'a') + R"("})";
  server.reply("/big", qvtest::ScriptedReply(200, body));
  const QString url = server.baseUrl() + "/big";
  for (auto _ : state) {
    const HttpResponse r = fetch(url);
    if (!classroomReply(r)) state.SkipWithError("the reply under the cap did not count");
  }
}
BENCHMARK(BM_HttpReplyJustUnderCap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

QV_BENCHMARK_MAIN()
