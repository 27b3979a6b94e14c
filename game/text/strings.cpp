#include "game/text/strings.h"

#include <array>
#include <cstddef>

namespace sw::game {

namespace {

struct Entry {
    TextId id;
    Text text;
};

constexpr Entry kTexts[] = {
    {TextId::On, {"开", "On"}},
    {TextId::Off, {"关", "Off"}},
    {TextId::Small, {"小", "Small"}},
    {TextId::Normal, {"中", "Normal"}},
    {TextId::Large, {"大", "Large"}},
    {TextId::Recalibrate, {"校准", "Set level"}},
    {TextId::LanguageName, {"中文", "English"}},
};

constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    return std::size(kTexts) == static_cast<std::size_t>(TextId::Count);
}
static_assert(inIdOrder(), "one entry per id, in the order of TextId");

}  // namespace

const Text& text(TextId id) {
    return kTexts[static_cast<std::size_t>(id)].text;
}

const Text* findText(std::string_view shown) {
    for (const Entry& e : kTexts)
        if (e.text.zh == shown || e.text.en == shown) return &e.text;
    return nullptr;
}

}  // namespace sw::game
