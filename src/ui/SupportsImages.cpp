// The image holders: names, and the bubble images painted per device-pixel ratio.
#include "SupportsImages.h"

#include "BubbleArt.h"

// Each code gives two holders in a row, plain then marked: code 5 gives "Picture5" then
// "Picture5_sel".
SupportsImages::SupportsImages() {
    for (const int code : BubbleArt::codes()) {
        for (const bool sel : {false, true}) {
            noms_.push_back("Picture" + std::to_string(code) + (sel ? "_sel" : ""));
            supports_.push_back({code, sel});
        }
    }
    // Key is code * 2 plus one when marked, so code 5 marked maps to key 11 and never collides
    // with another code's plain look.
    for (std::size_t i = 0; i < supports_.size(); ++i)
        parCode_.emplace(supports_[i].code * 2 + (supports_[i].selected ? 1 : 0),
                         static_cast<int>(i));
}

int SupportsImages::trouver(int code, bool marquee) const {
    const auto it = parCode_.find(code * 2 + (marquee ? 1 : 0));
    return it == parCode_.end() ? -1 : it->second;
}

const QPixmap& SupportsImages::image(int support, qreal dpr) const {
    auto& images = images_[dpr];
    // A ratio seen for the first time paints every holder at once.
    if (images.empty())
        for (const Support& s : supports_)
            images.push_back(BubbleArt::bubble(s.code, s.selected, dpr, marques_));
    // at() throws for -1 or any number past the holders.
    return images.at(static_cast<std::size_t>(support));
}

void SupportsImages::setMarquesDaltonisme(bool marques) {
    if (marques == marques_)
        return;
    marques_ = marques;
    // Dropping every ratio's images makes the next image() call repaint them with the new marks.
    images_.clear();
}
