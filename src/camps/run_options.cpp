/*
 * Builds the space-separated option text recorded for a run. The data folder and both percentage
 * limits always come first, each with its value. Each switch flag follows, in a fixed order, only
 * when its condition on the session options holds.
 */
#include "camps/run_options.h"

namespace tarvik {

std::string runOptionsText(const Session& session) {
    std::string text;
    auto add = [&text](RunOption option) {
        if (!text.empty()) text += ' ';
        text += runOptionSpelling(option).flag;
    };
    auto addWith = [&](RunOption option, const std::string& value) {
        add(option);
        text += ' ' + value;
    };
    addWith(RunOption::DataFolder, session.dataFolder);
    addWith(RunOption::MinCampPct, std::to_string(session.minCampPct));
    addWith(RunOption::MaxCampPct, std::to_string(session.maxCampPct));
    // Two switches are written as negations: NoVerify appears when verify is off, and KeepFiles
    // when deleteFiles is off.
    if (!session.options.verify) add(RunOption::NoVerify);
    if (session.options.computer) add(RunOption::Computer);
    if (!session.options.deleteFiles) add(RunOption::KeepFiles);
    if (session.options.faZero) add(RunOption::FaZero);
    return text;
}

}  // namespace tarvik
