#pragma once
// The scan a command uses: the context's own, or a fresh one for a context
// that came without (tests, one-off calls). Internal to the editing commands.

#include <optional>

#include "services/editing/source_scan.h"
#include "services/editing/text_edit.h"

class ScanAccess {
 public:
  explicit ScanAccess(const EditContext& ctx) {
    if (ctx.scan) {
      scan_ = ctx.scan;
    } else {
      own_.emplace(ctx.language);
      scan_ = &*own_;
    }
  }
  ScanAccess(const ScanAccess&) = delete;
  ScanAccess& operator=(const ScanAccess&) = delete;
  const SourceScan* operator->() const { return scan_; }

 private:
  std::optional<SourceScan> own_;
  const SourceScan* scan_ = nullptr;
};
