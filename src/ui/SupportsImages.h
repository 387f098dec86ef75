// The 34 hidden image holders ("Picture1" ... "Picture107_sel") that display cells copy from.
#pragma once

#include <QPixmap>
#include <string>
#include <unordered_map>
#include <vector>

// Holders are found by code and look; their images are painted on first use for each
// device-pixel ratio and kept, so a screen of another density gets crisp images of its own.
class SupportsImages {
public:
    SupportsImages();
    // The holder's number for a code in its plain or marked look, or -1 when the code has none.
    int trouver(int code, bool marquee) const;
    const std::vector<std::string>& noms() const { return noms_; }
    const QPixmap& image(int support, qreal dpr) const;
    int code(int support) const { return supports_.at(static_cast<std::size_t>(support)).code; }
    bool marquee(int support) const {
        return supports_.at(static_cast<std::size_t>(support)).selected;
    }
    // Colour-blind marks on the ordinary colours' images, or today's images when off.
    void setMarquesDaltonisme(bool marques);
    bool marquesDaltonisme() const { return marques_; }

private:
    struct Support {
        int code;
        bool selected;
    };
    std::vector<std::string> noms_;
    std::vector<Support> supports_;
    std::unordered_map<int, int> parCode_; // code * 2 + marked -> holder
    bool marques_ = false;
    // A drawing cache, thrown away whenever the look changes.
    mutable std::unordered_map<qreal, std::vector<QPixmap>> images_;
};
