#pragma once
// Fakes of the code-intelligence services the editor calls, and a manual
// clock for its debounce timer.

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "services/editing/diagnostics_scheduler.h"
#include "services/intel/completion.h"

namespace qvtest {

// Completion with canned answers; addMissingImports keeps a header of
// library/import/export/part lines and writes the imports sorted after the
// last "library" line, as the real service does.
class FakeAutocomplete : public AutocompleteService {
 public:
  CompletionResult answer;
  QList<CompletionContext> requests;

  CompletionResult complete(const CompletionContext& context) override {
    requests.append(context);
    return answer;
  }
  QString addMissingImports(const QString& source, const QStringList& uris) const override;
};

// A clock that tests advance by hand; timers fire when their time comes.
class ManualClock {
 public:
  int now() const { return now_; }
  void advance(int ms);
  std::unique_ptr<DebounceTimer> makeTimer();

 private:
  struct Entry {
    int due = -1;  // -1: not running
    std::function<void()> fire;
  };
  friend class ManualTimer;
  int now_ = 0;
  std::vector<std::shared_ptr<Entry>> timers_;
};

}  // namespace qvtest
