// The game's host calls through the JNI host, on the JDK's VM, to the test's Java activity
// (java/org/strikewing/hosttest): which Java methods run, the HostError of each way a call
// goes wrong, and the coin grant coming back from Java threads.
#include "engine/host/jni_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/host/Chaping.h"
#include "host_scene.h"
#include "test_java_vm.h"

namespace sw::game {
namespace {

using Lines = std::vector<std::string>;

constexpr char kPlayerClass[] = "org/strikewing/hosttest/TestPlayer";
constexpr char kActivityClass[] = "org/strikewing/hosttest/TestActivity";

JniHostSettings testSettings() {
    JniHostSettings settings;
    settings.playerClass = kPlayerClass;
    settings.activityType = kActivityClass;
    return settings;
}

HostScene::MakeHost jniHost(JniHostSettings settings = testSettings()) {
    return [settings = std::move(settings)](Engine&) {
        return std::make_unique<JniHost>(test::javaVm(), settings);
    };
}

Lines split(const std::string& joined) {
    Lines parts;
    for (std::size_t at = 0; at < joined.size();) {
        const std::size_t comma = std::min(joined.find(',', at), joined.size());
        parts.push_back(joined.substr(at, comma - at));
        at = comma + 1;
    }
    return parts;
}

// The activity methods that ran since the last look, read back from Java.
Lines javaCalls() {
    JNIEnv* env = test::javaEnv();
    jclass activity = env->FindClass(kActivityClass);
    const jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity, take));
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "takeCalls threw";
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    const Lines calls = split(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(activity);
    return calls;
}

// What went wrong in the VM: a pending exception, or anything -Xcheck:jni printed.
void expectVmClean() {
    EXPECT_FALSE(test::javaEnv()->ExceptionCheck());
    EXPECT_EQ(test::takeJavaVmOutput(), "");
}

// Each test starts with no Java call recorded and the VM's output read; it ends with no
// exception pending and nothing printed by -Xcheck:jni.
class JniHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::javaVm();
        javaCalls();
        test::takeJavaVmOutput();
    }
    void TearDown() override { expectVmClean(); }
};

TEST_F(JniHostTest, EveryCallOfTheGameReachesItsJavaMethod) {
    const HostCall calls[] = {host::kStartGame, host::kYinSi,      host::kKeFu,
                              host::kStartTwo,  host::kAddCoin,    host::kStartThree,
                              host::kAddCoin2,  host::kOnPauseCha, host::kGameOverCha};
    HostScene scene(jniHost());
    Lines expected;
    for (const HostCall& c : calls) {
        scene.engine.host().call(c.method);
        expected.emplace_back(c.method);
    }
    EXPECT_EQ(javaCalls(), expected);
}

TEST_F(JniHostTest, AFailingCallThrowsWithJavasTextAndRunsNothingElse) {
    struct Case {
        std::string method;
        std::string error;
        Lines ran;
    };
    const Case cases[] = {
        {"Nope", "the host's Nope failed: java.lang.NoSuchMethodError: Nope", {}},
        {"Broken",
         "the host's Broken failed: java.lang.IllegalStateException: no advert to show",
         {"Broken"}},
        {"Hidden", "the host's Hidden failed: Hidden is not public", {}},
        {"Shared",
         "the host's Shared failed: java.lang.NoSuchMethodError: "
         "Lorg/strikewing/hosttest/TestActivity;.Shared()V",
         {}},
        {"Answer",
         "the host's Answer failed: java.lang.NoSuchMethodError: "
         "Lorg/strikewing/hosttest/TestActivity;.Answer()V",
         {}},
        {"Takes",
         "the host's Takes failed: java.lang.NoSuchMethodError: "
         "Lorg/strikewing/hosttest/TestActivity;.Takes()V",
         {}},
        {"SendUnnamed",
         "the host's SendUnnamed failed: java.lang.NullPointerException: sendMessage needs an "
         "object name and a message",
         {}},
        {"", "the host's \"\" failed: not a Java method name", {}},
        {"Start Game", "the host's \"Start Game\" failed: not a Java method name", {}},
        {"2D", "the host's \"2D\" failed: not a Java method name", {}},
        {"金币", "the host's \"金币\" failed: not a Java method name", {}},
        {std::string("KeFu\0", 5), "the host's \"KeFu\\x00\" failed: not a Java method name", {}},
    };
    HostScene scene(jniHost());
    for (const Case& c : cases) {
        try {
            scene.engine.host().call(c.method);
            ADD_FAILURE() << c.method << " went through";
        } catch (const HostError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
        EXPECT_FALSE(test::javaEnv()->ExceptionCheck()) << c.method;
        EXPECT_EQ(javaCalls(), c.ran) << c.method;
    }
}

// A misspelt field, and the default type (android.app.Activity) where the test's player
// declares its own activity class.
TEST_F(JniHostTest, AnActivityFieldTheHostCannotFindFailsTheCall) {
    struct Case {
        std::string field;
        std::string type;
        std::string error;
    };
    const Case cases[] = {
        {"currentActivty", kActivityClass,
         "the host's KeFu failed: java.lang.NoSuchFieldError: currentActivty"},
        {"currentActivity", "android/app/Activity",
         "the host's KeFu failed: java.lang.NoSuchFieldError: currentActivity"},
    };
    for (const Case& c : cases) {
        JniHostSettings settings = testSettings();
        settings.activityField = c.field;
        settings.activityType = c.type;
        JniHost host(test::javaVm(), settings);
        try {
            host.call("KeFu");
            ADD_FAILURE() << c.field << " " << c.type;
        } catch (const HostError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
        EXPECT_FALSE(test::javaEnv()->ExceptionCheck());
    }
    EXPECT_EQ(javaCalls(), Lines{});
}

TEST_F(JniHostTest, APlayerClassWithoutTheWayBackIsRefused) {
    struct Case {
        std::string playerClass;
        std::string error;
    };
    const Case cases[] = {
        {"org/strikewing/hosttest/NoSuchPlayer",
         "the host's player class org/strikewing/hosttest/NoSuchPlayer couldn't be found: "
         "java.lang.NoClassDefFoundError: org/strikewing/hosttest/NoSuchPlayer"},
        {kActivityClass,
         "the host's player class org/strikewing/hosttest/TestActivity declares "
         "no native sendMessage(Ljava/lang/String;Ljava/lang/String;)V: "
         "java.lang.NoSuchMethodError: "},
    };
    for (const Case& c : cases) {
        JniHostSettings settings = testSettings();
        settings.playerClass = c.playerClass;
        try {
            JniHost host(test::javaVm(), settings);
            ADD_FAILURE() << c.playerClass;
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error);
        }
        EXPECT_FALSE(test::javaEnv()->ExceptionCheck());
    }
}

// The engine's side of a failure: the calling handler ends at the call, the scene goes on.
TEST_F(JniHostTest, TheResultsAdvertFailsWhenThePlayerHoldsNoActivity) {
    JNIEnv* env = test::javaEnv();
    jclass player = env->FindClass(kPlayerClass);
    const jfieldID field =
        env->GetStaticFieldID(player, "currentActivity", "Lorg/strikewing/hosttest/TestActivity;");
    jobject activity = env->GetStaticObjectField(player, field);
    for (const bool held : {true, false}) {
        env->SetStaticObjectField(player, field, held ? activity : nullptr);
        HostScene scene(jniHost());
        scene.engine.scene()->createObject("Advert").add<Chaping>();
        const Lines log = scene.log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], "结束插屏");
        if (held) {
            EXPECT_EQ(log.size(), 1u);
            EXPECT_EQ(javaCalls(), Lines{"GameOverCha"});
        } else {
            EXPECT_NE(log.back().find("on 'Advert': the host's GameOverCha failed: "
                                      "org/strikewing/hosttest/TestPlayer.currentActivity "
                                      "holds no activity"),
                      std::string::npos)
                << log.back();
            EXPECT_EQ(javaCalls(), Lines{});
        }
        EXPECT_NE(scene.engine.scene()->find("Advert"), nullptr) << "the object stays";
    }
    env->SetStaticObjectField(player, field, activity);
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(player);
}

// Ten thousand calls, most failing in one way or another, inside a local frame of sixteen
// references: a call that kept one would soon overflow it, and -Xcheck:jni says so
// (expectVmClean reads what it printed).
TEST_F(JniHostTest, CallsKeepNoLocalReference) {
    JniHostSettings missingField = testSettings();
    missingField.activityField = "currentActivty";
    struct Case {
        JniHostSettings settings;
        std::vector<std::string> methods;
    };
    const Case cases[] = {
        {testSettings(), {"StartGame", "Nope", "Broken", "Hidden"}},
        {missingField, {"KeFu"}},
    };
    JNIEnv* env = test::javaEnv();
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    int failures = 0;
    for (const Case& c : cases) {
        JniHost host(test::javaVm(), c.settings);
        for (int i = 0; i < 5'000; ++i) {
            try {
                host.call(c.methods[i % c.methods.size()]);
            } catch (const HostError&) {
                ++failures;
            }
        }
    }
    env->PopLocalFrame(nullptr);
    EXPECT_EQ(failures, 3'750 + 5'000);
    EXPECT_EQ(javaCalls().size(), 2'500u) << "StartGame and Broken ran each time";
}

// A thread the VM does not know is attached for the call and detached after it.
TEST_F(JniHostTest, ACallFromANewThreadAttachesItForTheCall) {
    HostScene scene(jniHost());
    for (const char* method : {"KeFu", "Nope"}) {
        bool threw = false;
        jint afterwards = JNI_OK;
        std::thread([&] {
            try {
                scene.engine.host().call(method);
            } catch (const HostError&) {
                threw = true;
            }
            JNIEnv* env = nullptr;
            afterwards = test::javaVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        }).join();
        EXPECT_EQ(threw, std::string(method) == "Nope");
        EXPECT_EQ(afterwards, JNI_EDETACHED) << method;
    }
    EXPECT_EQ(javaCalls(), Lines{"KeFu"});
}

// The coin offer's answer comes back from a Java thread as a message to the receiver,
// delivered at the start of the next frame.
TEST_F(JniHostTest, TheCoinGrantFromJavaArrivesNextFrame) {
    for (void (addQian::*offer)() : {&addQian::AddCoin, &addQian::AddCoin2}) {
        HostScene scene(jniHost());
        (scene.receiver().*offer)();
        EXPECT_EQ(scene.balance(), 1000) << "not before the next frame";
        test::runFrames(scene.engine, 1);
        EXPECT_EQ(scene.balance(), 1500);
        EXPECT_EQ(scene.log(), (Lines{"加钱"}));
    }
    EXPECT_EQ(javaCalls(), (Lines{"AddCoin", "AddCoin2"}));
}

// Four Java threads grant ten thousand times each while the main thread runs its frames,
// taking the queue as they add to it: every grant arrives, each once.
TEST_F(JniHostTest, GrantsFromManyJavaThreadsWhileFramesRunAllArrive) {
    HostScene scene(jniHost());
    const int target = 1000 + 4 * 10'000 * addQian::kGrant;
    scene.engine.host().call("StartGrants");
    for (int frame = 0; frame < 1'000'000 && scene.balance() < target; ++frame)
        test::runFrames(scene.engine, 1);
    scene.engine.host().call("JoinGrants");
    test::runFrames(scene.engine, 1);
    EXPECT_EQ(scene.balance(), target);
}

// A message's names arrive as the game's UTF-8, whatever Java's UTF-16 holds.
TEST_F(JniHostTest, AMessageToAChineseNameKeepsItsCharacters) {
    HostScene scene(jniHost());
    scene.engine.host().call("SendToChineseName");
    test::runFrames(scene.engine, 1);
    EXPECT_EQ(scene.log(), (Lines{"Host: no object named '钱包😀' for AddCoinMethod"}));
    EXPECT_EQ(scene.balance(), 1000);
}

// Once the host is gone, Java's sendMessage raises instead of reaching a dead engine.
TEST_F(JniHostTest, MessagesAfterTheHostIsGoneRaiseInJava) {
    { JniHost host(test::javaVm(), testSettings()); }
    JNIEnv* env = test::javaEnv();
    jclass player = env->FindClass(kPlayerClass);
    const jmethodID send =
        env->GetStaticMethodID(player, "sendMessage", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring object = env->NewStringUTF("addQian");
    jstring message = env->NewStringUTF("AddCoinMethod");
    env->CallStaticVoidMethod(player, send, object, message);
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    ASSERT_NE(thrown, nullptr);
    jclass illegalState = env->FindClass("java/lang/IllegalStateException");
    EXPECT_TRUE(env->IsInstanceOf(thrown, illegalState));
    for (jobject ref : {jobject(illegalState), jobject(thrown), jobject(message), jobject(object),
                        jobject(player)})
        env->DeleteLocalRef(ref);
}

}  // namespace
}  // namespace sw::game
