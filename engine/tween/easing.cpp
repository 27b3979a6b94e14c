/*
 * Turns a curve's written name or its legacy number into an Ease, and an Ease into the tweeny
 * function that computes it. Both lookups read constant tables and answer nullopt when nothing
 * matches, so the caller picks the fallback. The last step is a switch whose result can always be
 * called. Nothing here keeps state, so the calls may come in any order.
 */
#include "engine/tween/easing.h"

#include <tweeny/easing.h>

#include <array>
#include <cctype>

namespace sw {

namespace {
// One row of the name table. The view points at a string literal, which lives as long as the
// program, so no copy is needed.
struct Named {
    std::string_view name;
    Ease ease;
};
// One row for each enumerator of Ease. The size is written out, so it has to change along with the
// rows: with a row too few, the last element would be an empty name paired with Ease::Linear, and
// an empty string would then count as a known curve.
constexpr std::array<Named, 31> kNames{{
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},
    {"easeOutCubic", Ease::OutCubic},
    {"easeInOutCubic", Ease::InOutCubic},
    {"easeInQuart", Ease::InQuart},
    {"easeOutQuart", Ease::OutQuart},
    {"easeInOutQuart", Ease::InOutQuart},
    {"easeInQuint", Ease::InQuint},
    {"easeOutQuint", Ease::OutQuint},
    {"easeInOutQuint", Ease::InOutQuint},
    {"easeInSine", Ease::InSine},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInExpo", Ease::InExpo},
    {"easeOutExpo", Ease::OutExpo},
    {"easeInOutExpo", Ease::InOutExpo},
    {"easeInCirc", Ease::InCirc},
    {"easeOutCirc", Ease::OutCirc},
    {"easeInOutCirc", Ease::InOutCirc},
    {"easeInBounce", Ease::InBounce},
    {"easeOutBounce", Ease::OutBounce},
    {"easeInOutBounce", Ease::InOutBounce},
    {"easeInBack", Ease::InBack},
    {"easeOutBack", Ease::OutBack},
    {"easeInOutBack", Ease::InOutBack},
    {"easeInElastic", Ease::InElastic},
    {"easeOutElastic", Ease::OutElastic},
    {"easeInOutElastic", Ease::InOutElastic},
}};

// The legacy ids, in their historical order; 22 (a spring) and 32 (a punch) have no curve
// here and read as unknown.
constexpr std::array<std::optional<Ease>, 33> kLegacyIds{{
    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,     // 0-2
    Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,    // 3-5
    Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,    // 6-8
    Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,    // 9-11
    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,     // 12-14
    Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,     // 15-17
    Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,     // 18-20
    Ease::Linear,    std::nullopt,                          // 21-22
    Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce,   // 23-25
    Ease::InBack,    Ease::OutBack,    Ease::InOutBack,     // 26-28
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,  // 29-31
    std::nullopt,                                           // 32
}};

// Equal lengths are required first, which lets the loop index both views by the length of one.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char holding a non-ASCII byte can have.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// A linear search in which the first match wins. Case is ignored but nothing is trimmed:
// "EASEOUTBACK" gives OutBack, while " linear" with its leading space gives nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
    for (const Named& n : kNames)
        if (sameIgnoringCase(n.name, name)) return n.ease;
    return std::nullopt;
}

// The id is the position in kLegacyIds: 27 is the second entry of the row marked 26-28, so it
// gives OutBack. There are two ways to get nullopt: an id outside 0 to 32 is turned away by the
// range check, while 22 and 32 pass it and find an empty entry.
std::optional<Ease> easeFromLegacyId(int id) {
    // Has to come before the indexing, because a negative id cast to size_t would become a huge
    // index.
    if (id < 0 || id >= static_cast<int>(kLegacyIds.size())) return std::nullopt;
    return kLegacyIds[static_cast<std::size_t>(id)];
}

// Picks the float instantiation of the tweeny curve. The result is a plain function pointer with
// no state, so a tween can store it once and call it each frame with its progress, start and end.
EaseFunction easeFunction(Ease ease) {
    using e = tweeny::easing;
    // There is no default label, so a compiler that checks switches over enums can report an
    // enumerator added without a case.
    switch (ease) {
        case Ease::Linear:
            return &e::linearEasing::run<float>;
        case Ease::InQuad:
            return &e::quadraticInEasing::run<float>;
        case Ease::OutQuad:
            return &e::quadraticOutEasing::run<float>;
        case Ease::InOutQuad:
            return &e::quadraticInOutEasing::run<float>;
        case Ease::InCubic:
            return &e::cubicInEasing::run<float>;
        case Ease::OutCubic:
            return &e::cubicOutEasing::run<float>;
        case Ease::InOutCubic:
            return &e::cubicInOutEasing::run<float>;
        case Ease::InQuart:
            return &e::quarticInEasing::run<float>;
        case Ease::OutQuart:
            return &e::quarticOutEasing::run<float>;
        case Ease::InOutQuart:
            return &e::quarticInOutEasing::run<float>;
        case Ease::InQuint:
            return &e::quinticInEasing::run<float>;
        case Ease::OutQuint:
            return &e::quinticOutEasing::run<float>;
        case Ease::InOutQuint:
            return &e::quinticInOutEasing::run<float>;
        case Ease::InSine:
            return &e::sinusoidalInEasing::run<float>;
        case Ease::OutSine:
            return &e::sinusoidalOutEasing::run<float>;
        case Ease::InOutSine:
            return &e::sinusoidalInOutEasing::run<float>;
        case Ease::InExpo:
            return &e::exponentialInEasing::run<float>;
        case Ease::OutExpo:
            return &e::exponentialOutEasing::run<float>;
        case Ease::InOutExpo:
            return &e::exponentialInOutEasing::run<float>;
        case Ease::InCirc:
            return &e::circularInEasing::run<float>;
        case Ease::OutCirc:
            return &e::circularOutEasing::run<float>;
        case Ease::InOutCirc:
            return &e::circularInOutEasing::run<float>;
        case Ease::InBounce:
            return &e::bounceInEasing::run<float>;
        case Ease::OutBounce:
            return &e::bounceOutEasing::run<float>;
        case Ease::InOutBounce:
            return &e::bounceInOutEasing::run<float>;
        case Ease::InBack:
            return &e::backInEasing::run<float>;
        case Ease::OutBack:
            return &e::backOutEasing::run<float>;
        case Ease::InOutBack:
            return &e::backInOutEasing::run<float>;
        case Ease::InElastic:
            return &e::elasticInEasing::run<float>;
        case Ease::OutElastic:
            return &e::elasticOutEasing::run<float>;
        case Ease::InOutElastic:
            return &e::elasticInOutEasing::run<float>;
    }
    // Reached only by a value that matches no enumerator, such as an integer cast to Ease. Callers
    // use the pointer without testing it, so it must not be null.
    return &e::linearEasing::run<float>;
}

}  // namespace sw
