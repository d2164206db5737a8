#include "cli/commands.h"
#include "forms/itc_entry_form.h"

namespace tarvik::cli {

// The ITC entry form's player list of the chosen team, built by the same code
// as the form, one line per occupied slot in slot order.
int runRoster(Context& context) {
    for (const std::string& line : itcPlayerLines(*context.session.league, context.session.selectedTeam))
        context.out << line << '\n';
    return kExitOk;
}

}  // namespace tarvik::cli
