#include "ui/contrast.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace zv::ui {

namespace {

constexpr double ReadableRatio = 4.5;
// A little above the least, so that rounding to whole colour steps never takes a grey under it.
constexpr double AimedRatio = 4.6;

double luminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableGrey(const QColor& background, const QColor& text)
{
    const QColor solidText = text.toRgb();
    if (contrastRatio(solidText, background) < ReadableRatio)
        return solidText; // the text itself is no more readable: a grey could only be less
    // The share of the way from the text to the background: the furthest that still reads.
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        if (contrastRatio(mixed(solidText, background, middle), background) >= AimedRatio)
            low = middle;
        else
            high = middle;
    }
    return mixed(solidText, background, low);
}

void makePlaceholderReadable(QPalette& palette)
{
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::PlaceholderText,
                         readableGrey(palette.color(group, QPalette::Base), palette.color(group, QPalette::Text)));
    }
}

} // namespace zv::ui
