/*
 * Prints whatever lines the ratings check returns, one per line; it always exits 0.
 */
#include "camps/ratings_verification.h"
#include "cli/commands.h"

namespace tarvik::cli {

int runVerify(Context& context) {
    for (const std::string& line : verifyRatings(*context.session.league)) context.out << line << '\n';
    return kExitOk;
}

}  // namespace tarvik::cli
