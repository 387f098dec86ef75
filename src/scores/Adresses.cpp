// The addresses the build was configured with; the only file that sees the build settings.
#include "Adresses.h"

namespace Adresses {

const char* hoteTableauScores() {
    return GLOMERIX_SCOREBOARD_HOST;
}

std::string racineTableauScores() {
    return std::string("http://") + hoteTableauScores();
}

const char* siteWeb() {
    return GLOMERIX_WEBSITE;
}

const char* emailContact() {
    return GLOMERIX_CONTACT_EMAIL;
}

} // namespace Adresses
