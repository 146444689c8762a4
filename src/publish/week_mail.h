#pragma once
// --mail: the league's latest week as one message to its mailing list, handed to the system's mail
// transfer agent: the standing and recap sheets as PDF attachments (kept in printouts/ too), the
// week's page as the HTML body with the sheets' text as the plain alternative, from the secretary's
// address, the subject naming the league and the date bowled. The list is read from a file of
// addresses, one a line (the folder's mailing-list.txt, which the roster import writes, unless another
// is named); every address is checked first, and a bad one stops the mailing.
#include <filesystem>

#include "context/options.h"
#include "exchange/screenless_run.h"
#include "record/season_folder.h"

namespace veltro {

class Mailer;

RunOutcome mailWeek(const WeekMail& request, const SeasonFolder& league, Mailer& mailer);

}  // namespace veltro
