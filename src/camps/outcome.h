#pragma once
// What a command came to, with its reason: the faces show the reason they are
// handed instead of reading it back from what was reported.
#include <string>
#include <utility>

namespace tarvik {

// `Statuses` holds the command's `enum Status`, so that a status reads as the
// outcome's own name (`RunResult::Stopped`) and an outcome compares with it.
template <typename Statuses>
struct Outcome : Statuses {
    using Status = typename Statuses::Status;

    Outcome(Status s, std::string why = {})
        : status(s), reason(std::move(why)) {}  // NOLINT: a status is an outcome

    Status status;
    std::string reason;  // when it could not do what it was asked: why, as its "Error" box said it

    friend bool operator==(const Outcome& outcome, Status s) { return outcome.status == s; }
    friend bool operator==(Status s, const Outcome& outcome) { return outcome.status == s; }
    friend bool operator!=(const Outcome& outcome, Status s) { return outcome.status != s; }
    friend bool operator!=(Status s, const Outcome& outcome) { return outcome.status != s; }
};

}  // namespace tarvik
