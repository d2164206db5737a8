// The change report reader (a run's changes.csv in the history): any text is
// refused or read into rows that write back to a report that reads the same.
#include <cstdlib>
#include <string>

#include "history/change_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tarvik::ChangeReport report;
    if (!tarvik::parseChangeReportCsv(text, report)) {
        if (!report.rows.empty()) std::abort();  // a refused report leaves no rows behind
        return 0;
    }
    const std::string written = tarvik::changeReportCsv(report);
    tarvik::ChangeReport again;
    if (!tarvik::parseChangeReportCsv(written, again)) std::abort();
    if (tarvik::changeReportCsv(again) != written) std::abort();
    return 0;
}
