#pragma once
// The run options in the words tarvik-cli takes them. The run history keeps
// each run's options in these words, so that its record reads as the command
// line that repeats the run; tarvik-cli's parser takes its spellings from
// this table, so that the two never drift apart.

namespace tarvik {

enum class RunOption {
    DataFolder,
    MinCampPct,
    MaxCampPct,
    NoVerify,
    Computer,
    KeepFiles,
    FaZero,
    Run,    // a restore: the run it went back before
    Force,  // a restore: one that had to be forced
};

struct RunOptionSpelling {
    RunOption option;
    const char* flag;   // as typed: "--data"
    const char* value;  // what follows it, as a synopsis names it ("DIR"); nullptr for a switch
};

inline constexpr RunOptionSpelling kRunOptionSpellings[] = {
    {RunOption::DataFolder, "--data", "DIR"},     {RunOption::MinCampPct, "--min", "N"},
    {RunOption::MaxCampPct, "--max", "N"},        {RunOption::NoVerify, "--no-verify", nullptr},
    {RunOption::Computer, "--computer", nullptr}, {RunOption::KeepFiles, "--keep-files", nullptr},
    {RunOption::FaZero, "--fa-zero", nullptr},    {RunOption::Run, "--run", "ID"},
    {RunOption::Force, "--force", nullptr},
};

constexpr const RunOptionSpelling& runOptionSpelling(RunOption option) {
    for (const RunOptionSpelling& spelling : kRunOptionSpellings)
        if (spelling.option == option) return spelling;
    return kRunOptionSpellings[0];  // unreachable: every option has its row
}

}  // namespace tarvik
