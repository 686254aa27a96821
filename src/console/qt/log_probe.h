#pragma once
// For the end-to-end tests of the real program: when DASHWELL_PROBE names a file, every row
// the log list shows is appended to it as "row" and its cells, tab-separated, one line each,
// so that a test can read the log as the operator sees it. Without the variable nothing is
// written. Lines are appended, so other notes of the same run may share the file.

#include <QFile>
#include <QStringList>

#include <memory>

namespace dashwin {

class LogProbe {
  public:
    // Opened from DASHWELL_PROBE; nullptr when it is not set or the file cannot be written.
    static std::unique_ptr<LogProbe> fromEnvironment();
    void rowShown(const QStringList& cells);

  private:
    QFile file_;
};

} // namespace dashwin
