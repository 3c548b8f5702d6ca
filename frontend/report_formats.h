// The writer of each location format, behind MakeReportWriter.
#ifndef CARDLINT_FRONTEND_REPORT_FORMATS_H
#define CARDLINT_FRONTEND_REPORT_FORMATS_H

#include <memory>
#include <string>

#include "report.h"

namespace cardlint {

std::unique_ptr<ReportWriter> MakeGccWriter(ReportOutput Output);
std::unique_ptr<ReportWriter> MakeJsonWriter(ReportOutput Output);
// The SARIF artifact URI of a file name: an absolute name is a "file:" URI,
// a relative one stays a relative reference (to the folder the run started
// in).  Every byte but the unreserved characters of URIs and "/" is
// percent-encoded, so the bytes of any name survive exactly.
std::string SarifArtifactUri(const std::string &Name);

std::unique_ptr<ReportWriter> MakeSarifWriter(ReportOutput Output, const std::string &Version);

}  // namespace cardlint

#endif
