#include "classic_log.h"

namespace cardlint {

// A line of the log is written up to its first zero byte, as the echo
// buffer it comes from was always written.
void ClassicLogSink::Line(const char *pcText) {
  if (!pFile_) return;
  std::fputs(pcText, pFile_);
  std::fputc('\n', pFile_);
}

void ClassicLogSink::OnFinding(const Finding &tFinding) {
  if (tFinding.bEchoed) {
    Line(tFinding.Text.c_str());
    Line(tFinding.MarkerLine.c_str());
  }
  Line(tFinding.Message.c_str());
}

void ClassicLogSink::OnEcho(std::string_view Text) {
  if (!pFile_) return;
  // The echo never holds a zero byte (the reader shows byte 0 as "?").
  std::fwrite(Text.data(), 1, Text.size(), pFile_);
  std::fputc('\n', pFile_);
}

}  // namespace cardlint
