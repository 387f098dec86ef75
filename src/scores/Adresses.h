// The game's internet addresses: the score board's host, the web site, the contact e-mail.
#pragma once

#include <string>

// Chosen when building (CMake cache variables); the defaults are placeholders under the
// reserved ".example" domain, so an unconfigured build never reaches anybody's server.
namespace Adresses {
// Host name of the internet score board, without scheme or path.
const char* hoteTableauScores();
// "http://" and the host: what the submission button shows and every address starts with.
std::string racineTableauScores();
// The product's web site, opened from the about window.
const char* siteWeb();
// The contact e-mail address of the about window.
const char* emailContact();
} // namespace Adresses
