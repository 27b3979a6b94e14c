/*
 * Runs the banner as two routines. The first, begun at start, asks for the ad, stores the link,
 * fetches the picture and only then adds the widget that shows it. The second begins at each click
 * once an ad request has succeeded, and turns the stored link into a destination to open. The
 * texture made on the way belongs to this script, which removes it when it goes.
 */
#include "game/ads/houseadnew.h"

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/visual/runtime_textures.h"
#include "engine/widgets/texture_widget.h"
#include "game/ads/ad_server.h"
#include "game/state/names.h"

namespace sw::game {

namespace {

constexpr int kLevelsToTheBanner = 4;
// What the banner shows until its picture comes, and if the picture never decodes.
constexpr int kBlankWidth = 300, kBlankHeight = 250;
constexpr std::uint8_t kBlank[3] = {26, 41, 72};

Image blankBanner() {
    Image img;
    img.width = kBlankWidth;
    img.height = kBlankHeight;
    // Four bytes a pixel: 300 * 250 * 4 = 300000.
    img.rgba.resize(static_cast<std::size_t>(kBlankWidth * kBlankHeight * 4));
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = kBlank[0];
        img.rgba[i + 1] = kBlank[1];
        img.rgba[i + 2] = kBlank[2];
        img.rgba[i + 3] = 255;
    }
    return img;
}

// Null when the chain of parents is shorter than levels; zero levels gives the object itself.
SceneObject* ancestor(SceneObject& object, int levels) {
    SceneObject* o = &object;
    for (int i = 0; i < levels && o; ++i) o = o->parent();
    return o;
}

}  // namespace

void houseadnew::onStart() {
    // With too few parents nothing is renamed, but the banner is still requested.
    if (SceneObject* top = ancestor(object(), kLevelsToTheBanner))
        top->setName(std::string(names::kHousead));
    startRoutine("banner", showBanner());
}

Routine houseadnew::showBanner() {
    const std::string_view host = engine().setting(adserver::kHostSetting);
    if (host.empty()) co_return;
    log(" load" + adserver::maskedRequestUrl(host));
    const HttpResponse answer = co_await engine().http().get(
        adserver::requestUrl(host, bannerid, o), adserver::kAnswerRequest);
    if (!answer.ok()) co_return;
    answered_ = true;
    // The fields point into answer.body, which lives in the routine's frame and so lasts across
    // the wait for the picture.
    const std::vector<std::string_view> fields = adserver::answerFields(answer.body);
    if (fields.size() < 2) co_return;
    // Stored before the picture is looked for, so a two-field answer still leaves the link set.
    bannerurl = std::string(fields[1]);
    if (fields.size() < 3) co_return;

    auto& textures = scene().system<RuntimeTextures>();
    // Made before the wait, so onRemove has a name to remove if the script goes while the picture
    // is on its way.
    bannerimg = textures.create("bannerimg", blankBanner());
    HttpResponse picture =
        co_await engine().http().get(std::string(fields[2]), adserver::kPictureRequest);
    // replace keeps the name, so bannerimg stays valid and only the pixels and revision change.
    if (picture.image) textures.replace(bannerimg, std::move(*picture.image));
    log(fmt::format("start {}", static_cast<int>(engine().screenSize().x)));

    log("loadbanner");
    // Reached whether or not the picture came. No wait separates these steps, so the widget has
    // its material and texture before the routine gives up control.
    auto& widget = object().add<TextureWidget>();
    textures.setMainTexture(tempmat, bannerimg);
    widget.material = tempmat;
}

void houseadnew::OnClick() {
    // Set once an ad request has succeeded; until then a click is ignored.
    if (!answered_) return;
    log("click");
    startRoutine("link", openLink(adserver::linkRequestUrl(bannerurl)));
}

// Takes url by value because the caller's string is a temporary, which would be gone when the
// routine resumes after a wait.
Routine houseadnew::openLink(std::string url) {
    const HttpResponse destination =
        co_await engine().http().get(std::move(url), adserver::kAnswerRequest);
    // The opener refuses (and logs) anything but a plain http, https or market link.
    if (destination.ok()) engine().urlOpener().open(destination.body);
}

void houseadnew::onRemove() {
    log("bye ads");
    // findSystem may give null, hence the test. A name the system does not hold is ignored, as
    // when no banner was made.
    if (auto* textures = scene().findSystem<RuntimeTextures>()) textures->remove(bannerimg);
}

void houseadnew::describe(Fields<houseadnew>& f) {
    f.add("bannerid", &houseadnew::bannerid)
        .add("o", &houseadnew::o)
        .add("bannerurl", &houseadnew::bannerurl)
        .add("bannerimg", &houseadnew::bannerimg)
        .add("tempmat", &houseadnew::tempmat)
        .operation("OnClick", &houseadnew::OnClick);
}

}  // namespace sw::game
