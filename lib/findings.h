// Structured findings: what the engine tells a caller about one run, besides
// the classic logging file.  One finding is one message of the classic log,
// with the place in the file it points at, so that editors, CI systems and
// the window can show it where it belongs.
#ifndef CARDLINT_FINDINGS_H
#define CARDLINT_FINDINGS_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cardlint {

// The letter before the colon of a classic message: "I:", "W:", "E:", "F:".
enum class Severity : uint8_t { Information = 0, Warning = 1, Error = 2, Fatal = 3 };
inline constexpr int kNrSeverities = 4;

// A run of marked bytes of one physical line, as 1-based byte columns counted
// from the start of the physical line (also for a line longer than the 255
// characters echoed at once), both ends included.
struct MarkerSpan {
  int32_t First = 0;
  int32_t Last = 0;
};

struct Finding {
  Severity Sev = Severity::Error;
  int32_t Code = 0;         // the engine's message code (a PbnErrDef value)
  std::string Message;      // the classic text, e.g. "E: Bad result"
  int64_t Line = 0;         // 1-based line of the file the finding points at
  std::vector<MarkerSpan> Markers;  // in order; empty when nothing is marked
  std::string Text;         // that line as the log echoes it: the file's bytes
                            // (ISO 8859-1), without its line end; for an
                            // end-of-game finding kept only for a sink the
                            // caller names (the log shows no line for it)
  int64_t Game = 0;         // 1-based number of the game in the file
  std::string Board;        // the game's Board value; empty when not known
                            // (not yet read when the finding was made)
  // How the classic log shows the finding.  bEchoed: Text and MarkerLine go
  // before the message; otherwise (the end-of-game findings) the message
  // stands alone.  MarkerLine is as long as Text: spaces, with "^" under
  // every character the reader found wrong (the cards that the trick
  // findings mark in Markers get no "^" there).
  bool bEchoed = false;
  std::string MarkerLine;
};

// The end of one game.
struct GameEnd {
  int64_t Game = 0;         // 1-based
  int64_t FirstLine = 0;    // the line of the game's first tag
  bool bFaulty = false;     // at least one finding
  bool bExported = false;   // written to the export file
  std::string Board;        // empty when not known
};

// The end of one run over one file.
struct RunTotals {
  int64_t Games = 0;
  int64_t FaultyGames = 0;
  int64_t ExportedGames = 0;
  int64_t BySeverity[kNrSeverities] = {};  // findings, indexed by Severity
};

// What the caller provides to receive the findings of a run.  Called on the
// thread that runs the verification, in the order of the classic log.
class FindingsSink {
 public:
  virtual ~FindingsSink() = default;
  virtual void OnFinding(const Finding &tFinding) = 0;
  // A line without a finding, as the log echoes it; only in a verbose run.
  virtual void OnEcho(std::string_view) {}
  virtual void OnGameEnd(const GameEnd &) {}
  virtual void OnRunEnd(const RunTotals &) {}
};

}  // namespace cardlint

#endif
