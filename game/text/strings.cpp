/*
 * Holds every text in both languages and the lookups over them. Two arrays serve two kinds of
 * caller: kTexts is indexed directly by TextId, with a compile-time check that position and id
 * agree, while kSceneTexts has no ids and is reached by its wording. findText searches both
 * arrays, and inLanguage builds on it. The data is constant and lives for the whole run, so
 * references, pointers and views into it stay valid and need no owner.
 */
#include "game/text/strings.h"

#include <array>
#include <cstddef>

namespace sw::game {

namespace {

// The id stands beside its text only for inIdOrder to check; text() goes by position and does not
// read it.
struct Entry {
    TextId id;
    Text text;
};

// A new text needs an enumerator before TextId::Count and a row at the same place here; one
// without the other stops the build. Fixed parts carry their own spacing, as " s" does after a
// number and "ALT " before one, so the spaces belong to the text. Each wording has to be unique
// across both arrays and both languages, because findText returns the first match: "Aircraft
// down!" and "Aircraft down" are told apart by the mark alone.
constexpr Entry kTexts[] = {
    {TextId::On, {"开", "On"}},
    {TextId::Off, {"关", "Off"}},
    {TextId::Small, {"小", "Small"}},
    {TextId::Normal, {"中", "Normal"}},
    {TextId::Large, {"大", "Large"}},
    {TextId::Recalibrate, {"校准", "Set level"}},
    {TextId::LanguageName, {"中文", "English"}},
    {TextId::PageAids, {"辅助显示", "HUD aids"}},
    {TextId::PageGeneral, {"基本设置", "General"}},
    {TextId::Loading, {"加载中......", "Loading..."}},
    {TextId::Seconds, {" 秒", " s"}},
    {TextId::AltitudeBefore, {"高度 ", "ALT "}},
    {TextId::BriefingLine, {"你要摧毁的敌人的名字叫  :  ", "Target to destroy  :  "}},
    {TextId::LessonLever, {"把油门杆推到最上面", "Push the throttle lever all the way up"}},
    {TextId::LessonRunway,
     {"冲过跑道尽头的线，飞机就听你指挥了",
      "Roll past the line at the runway's end to take control"}},
    {TextId::LessonClimb,
     {"在左下方向下拖动手指，拉起机头", "Drag down in the lower left to pull the nose up"}},
    {TextId::LessonClimbLeftHanded,
     {"在右下方向下拖动手指，拉起机头", "Drag down in the lower right to pull the nose up"}},
    {TextId::LessonAim,
     {"左右拖动手指，把机头对准一个目标", "Drag sideways to swing the nose onto a target"}},
    {TextId::LessonShoot, {"按开火按钮射击", "Tap the fire button to shoot"}},
    {TextId::LessonMissile,
     {"点导弹按钮，再按开火发射一枚导弹", "Tap the missile button, then fire to launch a missile"}},
    {TextId::SaveInUse,
     {"另一个游戏正在使用存档，本次进度不会保存",
      "Another copy of the game is using the save: progress is not being saved"}},
    {TextId::SaveCannotWrite,
     {"存档无法写入，本次进度不会保存", "The save cannot be written: progress is not being saved"}},
    {TextId::SavesFailing,
     {"保存失败，进度没有保存", "Saving keeps failing: progress is not being saved"}},
    {TextId::SaveKeptAs, {"旧存档已损坏，已保留为 ", "An old save was damaged and kept as "}},
    {TextId::AidTargetsLeft, {"剩余目标", "Targets left"}},
    {TextId::AidSpeed, {"速度", "Speed"}},
    {TextId::AidHeight, {"离地", "Height"}},
    {TextId::AidGuns, {"机枪", "Guns"}},
    {TextId::AidMissiles, {"导弹", "Missiles"}},
    {TextId::AidRockets, {"火箭弹", "Rockets"}},
    {TextId::AidCannon, {"机炮", "Cannon"}},
    {TextId::AidReloading, {"装填", "reloading"}},
};

// The texts of the scene files and templates, as they wrote them, with their English;
// scripts never name these.
constexpr Text kSceneTexts[] = {
    // the boot and the main menu
    {"准备起飞……", "Ready for take-off…"},
    {"空中打击 · 摧毁全部地面目标", "Air strike · destroy every ground target"},
    {"开始游戏", "Play"},
    {"设置", "Options"},
    {"隐私政策", "Privacy"},
    {"联系客服", "Support"},
    {"更多游戏", "More games"},
    // the options panel
    {"返回", "Back"},
    {"声音", "Sound"},
    {"音乐音量", "Music"},
    {"音效音量", "Effects"},
    {"文字大小", "Text size"},
    {"语言", "Language"},
    {"左手操作", "Left-handed"},
    {"反转俯仰", "Invert pitch"},
    {"俯仰灵敏度", "Pitch sensitivity"},
    {"横滚灵敏度", "Roll sensitivity"},
    {"重力感应", "Tilt steering"},
    {"重力水平", "Tilt level"},
    {"目标箭头", "Target arrows"},
    {"目标计数", "Target counter"},
    {"提前量标记", "Lead marker"},
    {"速度与离地高度", "Speed and height"},
    {"武器与弹药", "Weapon and ammo"},
    // the aircraft shop
    {"选择战机", "Choose an aircraft"},
    {"左右滑动 浏览战机", "Swipe to browse aircraft"},
    {"猎隼 J-1", "Falcon J-1"},
    {"铁砧 A-2", "Anvil A-2"},
    {"雨燕 P-3", "Swift P-3"},
    {"暗影 X-4", "Shadow X-4"},
    {"高速喷气战斗机", "Fast jet fighter"},
    {"重装对地攻击机", "Heavy ground-attack plane"},
    {"灵活的螺旋桨战机", "Nimble propeller fighter"},
    {"隐身制空战机", "Stealth air-superiority fighter"},
    {"尚未解锁 · 点击选择购买", "Locked · tap Select to buy"},
    {"解锁战机", "Unlock aircraft"},
    {"花费金币，永久解锁这架战机？", "Spend coins to unlock this aircraft for good?"},
    {"选  择", "Select"},
    {"购  买", "Buy"},
    {"取  消", "Cancel"},
    // the mission types and the coin shop
    {"选择任务", "Choose a mission"},
    {"左右滑动 浏览任务", "Swipe to browse missions"},
    {"任务类型 1 / 4", "Mission type 1 / 4"},
    {"任务类型 2 / 4", "Mission type 2 / 4"},
    {"任务类型 3 / 4", "Mission type 3 / 4"},
    {"任务类型 4 / 4", "Mission type 4 / 4"},
    {"空中炮艇", "Gunship"},
    {"对地攻击", "Ground attack"},
    {"山峰打击", "Peak hits"},
    {"空中格斗", "Dogfight"},
    {"用机炮扫清敌方阵地", "Strafe enemy positions"},
    {"摧毁坦克与车队", "Destroy tanks and convoys"},
    {"穿越群山 精确打击", "Strike among the peaks"},
    {"与敌机正面交锋", "Face enemy fighters"},
    {"出  击", "Fly"},
    {"解  锁", "Unlock"},
    {"解锁任务", "Unlock mission"},
    {"花费金币，永久解锁这个任务类型？", "Spend coins to unlock this mission type for good?"},
    {"获取更多金币，解锁新的任务类型", "Get more coins to unlock new mission types"},
    {"获取金币", "Get coins"},
    {"金币不够！", "Not enough coins!"},
    {"关  闭", "Close"},
    // the level grids
    {"空中炮艇  ·  选择关卡", "Gunship  ·  choose a level"},
    {"对地攻击  ·  选择关卡", "Ground attack  ·  choose a level"},
    {"山峰打击  ·  选择关卡", "Peak hits  ·  choose a level"},
    {"关卡未解锁", "Level locked"},
    {"先完成前一关，才能挑战这一关。", "Finish the level before it to take this one on."},
    {"知道了", "Got it"},
    {"开始", "Start"},
    // a level: the HUD, the pause dialog, the targets the briefing names
    {"已到作战区域边界 · 正在返航", "Edge of the combat area · turning back"},
    {"干得好！", "Good job!"},
    {"飞机坠毁！", "Aircraft down!"},
    {"暂停", "Paused"},
    {"用时", "Time"},
    {"继续游戏", "Resume"},
    {"重新开始", "Restart"},
    {"主菜单", "Main menu"},
    {"坦克", "tank"},
    {"雷达站", "radar station"},
    {"运输卡车", "truck"},
    {"高射炮", "AA gun"},
    {"地堡", "bunker"},
    {"油库", "fuel depot"},
    {"敌机", "enemy fighter"},
    // the results
    {"任务完成", "Mission complete"},
    {"飞机坠毁", "Aircraft down"},
    {"时间到", "Time's up"},
    {"飞行时间", "Flight time"},
    {"飞行距离", "Distance"},
    {"本关金币", "Coins this level"},
    {"金币余额", "Balance"},
    {" 0 秒", " 0 s"},
    {"下一关", "Next level"},
    {"喜欢这款游戏吗？", "Do you like this game?"},
    {"给我们评个分吧，谢谢支持！", "Give us a rating: thank you for your support!"},
    {"去评分", "Rate it"},
    {"以后再说", "Later"},
};

// Tests order and length separately, since neither covers the other. Swapping the first two rows
// puts id 1 at index 0 and fails in the loop; dropping the last row passes the loop, as every
// remaining id still matches its index, and fails on the count.
constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    return std::size(kTexts) == static_cast<std::size_t>(TextId::Count);
}
static_assert(inIdOrder(), "one entry per id, in the order of TextId");

}  // namespace

// The id has to be below TextId::Count, which is a length and has no row; the index is not checked
// here.
const Text& text(TextId id) {
    return kTexts[static_cast<std::size_t>(id)].text;
}

// Compares whole strings byte for byte, with no trimming or case folding, so the double space
// inside "选  择" has to be there in the label too. Matching either language is what allows the way
// back: "设置" becomes "Options", and "Options" finds the same entry again. The search is linear
// over both arrays, which suits an occasional change of language better than a call for every
// label in every frame.
const Text* findText(std::string_view shown) {
    for (const Entry& e : kTexts)
        if (e.text.zh == shown || e.text.en == shown) return &e.text;
    for (const Text& t : kSceneTexts)
        if (t.zh == shown || t.en == shown) return &t;
    // Callers take null to mean that the text stays as shown, not as an error.
    return nullptr;
}

// The view returned points into the table when the text is found, but into the caller's own
// characters when it is not, so the caller has to keep `shown` alive as long as it uses the
// result. In English "坦克" gives "tank"; a text already in the wanted language comes back with the
// same wording.
std::string_view inLanguage(std::string_view shown, Language language) {
    const Text* found = findText(shown);
    return found ? found->in(language) : shown;
}

// Covers only the entries without ids; a check of the whole table has to walk the ids through
// text() as well.
std::span<const Text> sceneTexts() {
    return kSceneTexts;
}

}  // namespace sw::game
