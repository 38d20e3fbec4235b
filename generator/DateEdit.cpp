// The period date edits are the platform's date editor as it is: empty at first, typed as
// "dd/mm/aaaa" or picked from a calendar that opens on today's month.
#include "DateEdit.h"
