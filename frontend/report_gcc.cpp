// The gcc format: one line per finding and nothing else.  File errors and
// hints are not findings of the file's text; the command line tells them on
// standard error, and the exit status tells a failed file.
#include "report_formats.h"

namespace cardlint {

namespace {

class GccWriter final : public ReportWriter {
 public:
  using ReportWriter::ReportWriter;

 protected:
  void WriteFinding(const std::string &File, const Finding &tFinding) override {
    std::string Line = FormatGccLine(File, tFinding);
    Line += '\n';
    Out.Write(Line);
  }
  void WriteFileError(const std::string &, const std::string &) override {}
  void WriteFileNote(const std::string &, const std::string &) override {}
  void WriteFileEnd(const std::string &, const RunTotals &, FileVerdict) override {}
};

}  // namespace

std::unique_ptr<ReportWriter> MakeGccWriter(ReportOutput Output) {
  return std::make_unique<GccWriter>(Output);
}

}  // namespace cardlint
