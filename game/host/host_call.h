#pragma once
// The game's calls into its host application: each named method with the debug-log line
// its call site writes first. A failing call throws out of the calling handler, whose
// remaining steps do not run; the steps before it have happened.

#include <string_view>

namespace sw {
class Behaviour;
}

namespace sw::game {

struct HostCall {
    std::string_view method;
    std::string_view logLine;  // empty: the site writes none
};

namespace host {
inline constexpr HostCall kStartGame{"StartGame", "插屏"};            // Play on the main menu
inline constexpr HostCall kYinSi{"YinSi", "隐私政策"};                // the privacy page
inline constexpr HostCall kKeFu{"KeFu", "更多精彩联系客服"};          // the support page
inline constexpr HostCall kStartTwo{"StartTwo", "选完飞机后的插屏"};  // an aircraft confirmed
inline constexpr HostCall kStartThree{"StartThree",
                                      "选完关卡后的插屏"};     // a mission type confirmed
inline constexpr HostCall kAddCoin{"AddCoin", "加钱"};         // a coin offer
inline constexpr HostCall kAddCoin2{"AddCoin2", ""};           // the cash panel's offer
inline constexpr HostCall kAddCoin2Bound{"AddCoin2", "加钱"};  // ... bound to a control
inline constexpr HostCall kOnPauseCha{"OnPauseCha", "暂停时候调用接口"};  // the pause dialog opens
inline constexpr HostCall kGameOverCha{"GameOverCha", "结束插屏"};  // the results screen opens

// The host's coin grant: this message to the object carrying addQian.
inline constexpr std::string_view kCoinReceiver = "addQian";
inline constexpr std::string_view kAddCoinMethod = "AddCoinMethod";
}  // namespace host

// Writes the call's log line, then makes the call through the engine's host.
void callHost(Behaviour& caller, const HostCall& call);

}  // namespace sw::game
