/*
 * Starts sounds through sources or at a point and checks what the audio system records or passes
 * to an output. The built-in recorder takes the starts until setOutput moves the running sounds to
 * another output; null brings them back. The audio system is reached through the current scene,
 * and leaving that scene stops its sounds. A start is recorded with the volume and pitch it had at
 * that moment, while volumeNow follows later changes.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace sw {
namespace {

AudioClipRef clip(const char* name) {
    return AudioClipRef{name};
}

// A menu object with a source (half volume, raised pitch) at (1, 2, 3).
struct AudioScene : testing::Test {
    Engine engine;
    ObjectRef menu;
    void SetUp() override {
        test::addScene(engine, "S", [this](Scene& s) {
            SceneObject& m = s.createObject("menu");
            m.setPosition({1.0f, 2.0f, 3.0f});
            auto& source = m.add<AudioSource>();
            source.volume = 0.5f;
            source.pitch = 1.5f;
            menu = &m;
        });
        ASSERT_TRUE(engine.loadSceneNow("S"));
    }
    // Looked up afresh on each call, so it must not be used once the menu object is removed.
    AudioSource& source() { return *menu->get<AudioSource>(); }
    AudioSystem& audio() { return engine.scene()->system<AudioSystem>(); }
};

TEST_F(AudioScene, AOneShotIsRecordedOnceWithItsPositionVolumeAndPitch) {
    test::runFrames(engine, 3);
    source().playOneShot(clip("click"), 0.8f);
    test::runFrames(engine, 120);
    ASSERT_EQ(audio().record().size(), 1u);
    const SoundStart& s = audio().record()[0];
    // Three frames, counted from 0, have run, so the start falls in frame 3.
    EXPECT_EQ(s.frame, 3u);
    EXPECT_EQ(s.clip.name, "click");
    EXPECT_EQ(s.position, glm::vec3(1.0f, 2.0f, 3.0f));
    // The source's volume times the one-shot's: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(s.volume, 0.4f);
    EXPECT_FLOAT_EQ(s.pitch, 1.5f);
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.kind, SoundKind::OneShot);
    EXPECT_EQ(s.source, menu);
    EXPECT_FALSE(source().isPlaying()) << "a one-shot is not the source's own clip";
    EXPECT_EQ(audio().playingCount(), 0u) << "the one-shot ran out";
}

TEST_F(AudioScene, AClipPlayedAtAPointStandsThereWithNoSourceUntilItEnds) {
    // At 60 frames a second 0.5 s is 30 frames: the sound still plays after 20 and is gone after
    // 40.
    audio().recorder().setClipLength("boom", 0.5f);
    playSoundAt(*engine.scene(), clip("boom"), {10.0f, 0.0f, -5.0f});
    ASSERT_EQ(audio().record().size(), 1u);
    const SoundStart& s = audio().record()[0];
    EXPECT_EQ(s.position, glm::vec3(10.0f, 0.0f, -5.0f));
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    EXPECT_TRUE(s.spatial);
    EXPECT_EQ(s.kind, SoundKind::AtPoint);
    EXPECT_FALSE(s.source);
    test::runFrames(engine, 20);
    EXPECT_EQ(audio().playingCount(), 1u);
    test::runFrames(engine, 20);
    EXPECT_EQ(audio().playingCount(), 0u);
}

// Starts a looping engine hum on a source it adds, as the game manager does, and follows
// a throttle with the pitch.
struct EngineHum : Behaviour {
    // Copied to the source by each onFrame, so a test changes the hum's pitch by writing here.
    float throttlePitch = 1.0f;
    void onStart() override {
        auto& hum = object().add<AudioSource>();
        hum.clip = AudioClipRef{"engine"};
        hum.loop = true;
        hum.play();
    }
    void onFrame() override { object().get<AudioSource>()->pitch = throttlePitch; }
};

TEST(AudioLoop, ALoopingSourceStartsOnceAndPlaysUntilStopped) {
    Engine engine;
    test::addScene(engine, "S", [](Scene& s) { s.createObject("manager").add<EngineHum>(); });
    ASSERT_TRUE(engine.loadSceneNow("S"));
    test::runFrames(engine, 300);
    engine.scene()->find("manager")->get<EngineHum>()->throttlePitch = 2.5f;
    test::runFrames(engine, 300);
    AudioSystem& audio = engine.scene()->system<AudioSystem>();
    // Ten seconds of looping still give a single start: repeats are not recorded as new ones.
    ASSERT_EQ(audio.record().size(), 1u);
    EXPECT_TRUE(audio.record()[0].loop);
    // The record keeps the pitch from the start, so the later 2.5 does not show here.
    EXPECT_FLOAT_EQ(audio.record()[0].pitch, 1.0f);
    AudioSource& hum = *engine.scene()->find("manager")->get<AudioSource>();
    EXPECT_TRUE(hum.isPlaying());
    hum.stop();
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0u);
}

// Notes what a plugged-in output is told, as the window's mixer would be.
struct NotingOutput : SoundOutput {
    std::vector<std::string> calls;
    void start(VoiceId, const SoundStart& s) override { calls.push_back("start " + s.clip.name); }
    void update(VoiceId, const VoiceState& s) override {
        calls.push_back("volume " + std::to_string(s.volume));
    }
    void stop(VoiceId) override { calls.push_back("stop"); }
    // Never reports an end, so a sound on this output lasts until the audio system stops it.
    bool finished(VoiceId) const override { return false; }
};

TEST_F(AudioScene, APluggedOutputTakesOverPlayingSoundsAndHearsVolumeChanges) {
    source().clip = clip("music");
    source().loop = true;
    source().play();
    NotingOutput mixer;
    audio().setOutput(&mixer);
    source().volume = 0.0f;  // the menus' sound switch
    // Two frames run but one volume call is expected: update is sent for a change, not for every
    // frame.
    test::runFrames(engine, 2);
    // Unplugging stops the mixer's voice and starts the music on the recorder again, its second
    // start there. It also has to come before the mixer goes out of scope, since the audio system
    // was given its address.
    audio().setOutput(nullptr);
    EXPECT_EQ(mixer.calls, (std::vector<std::string>{"start music", "volume 0.000000", "stop"}));
    EXPECT_EQ(audio().record().size(), 2u) << "the recorder took the music back";
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(AudioScene, SwitchingASourceOffStopsItsSoundsAndPlayOnEnableStartsThemAgain) {
    source().clip = clip("music");
    source().loop = true;
    source().playOnEnable = true;
    source().playOneShot(clip("click"));
    source().play();
    // The one-shot and the source's own clip are separate voices, so both count.
    EXPECT_EQ(audio().playingCount(), 2u);
    menu->setActive(false);
    EXPECT_EQ(audio().playingCount(), 0u);
    source().play();
    EXPECT_EQ(audio().playingCount(), 0u) << "a switched-off source plays nothing";
    // This starts the source's own clip again. The play call on the switched-off source left no
    // record, so music has two starts: the first play and this one.
    menu->setActive(true);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(audio().recorder().countOf("music"), 2u);
}

TEST_F(AudioScene, RemovingTheSourceOrLeavingTheSceneStopsItsSounds) {
    source().clip = clip("music");
    source().loop = true;
    source().play();
    NotingOutput mixer;
    audio().setOutput(&mixer);
    engine.scene()->remove(*menu.get());
    test::runFrames(engine, 1);
    EXPECT_EQ(mixer.calls.back(), "stop");
    // This sound has no source whose removal could stop it, and the output never finishes it, so
    // the last stop must come from leaving the scene.
    playSoundAt(*engine.scene(), clip("boom"), {});
    test::addScene(engine, "T", [](Scene&) {});
    engine.loadSceneNow("T");
    EXPECT_EQ(mixer.calls, (std::vector<std::string>{"start music", "stop", "start boom", "stop"}));
}

// The engine's sound levels: a music source's own clip follows the music level, everything
// else (one-shots of any source, clips at a point) the effects level, at the start and while
// they play.
TEST_F(AudioScene, TheLevelsScaleMusicAndEffectsAtTheStartAndWhilePlaying) {
    AudioSource& music = engine.scene()->createObject("music").add<AudioSource>();
    music.clip = clip("theme");
    music.loop = true;
    music.music = true;
    // The music level comes first, the effects level second.
    engine.soundLevels() = {0.5f, 0.25f};
    music.play();
    music.playOneShot(clip("click"));
    source().playOneShot(clip("click"), 0.8f);
    playSoundAt(*engine.scene(), clip("boom"), {}, 0.8f);
    const std::vector<SoundStart>& starts = audio().record();
    ASSERT_EQ(starts.size(), 4u);
    // The music source's volume is left at its default of 1, so the levels show unscaled here and
    // in the next check.
    EXPECT_FLOAT_EQ(starts[0].volume, 0.5f) << "music";
    EXPECT_FLOAT_EQ(starts[1].volume, 0.25f) << "a music source's one-shot is an effect";
    EXPECT_FLOAT_EQ(starts[2].volume, 0.1f) << "effect: 0.5 x 0.8 x 0.25";
    // 0.8 x 0.25 = 0.2, with no source volume in the product.
    EXPECT_FLOAT_EQ(starts[3].volume, 0.2f) << "a clip at a point";

    // The longer length keeps the boom playing through the frames below, so that volumeNow has a
    // running sound to read.
    audio().recorder().setClipLength("boom", 10.0f);
    // A level of 0 silences the theme without ending it: the next levels bring it back at full
    // volume.
    engine.soundLevels() = {0.0f, 1.0f};
    test::runFrames(engine, 1);
    EXPECT_EQ(audio().recorder().volumeNow("theme"), 0.0f);
    EXPECT_EQ(audio().recorder().volumeNow("boom"), 0.8f);
    engine.soundLevels() = {2.0f, -1.0f};  // out of range: held to 0..1
    test::runFrames(engine, 1);
    EXPECT_EQ(audio().recorder().volumeNow("theme"), 1.0f);
    EXPECT_EQ(audio().recorder().volumeNow("boom"), 0.0f);
}

TEST(AudioRegistry, TheSourceCarriesItsFieldsInSceneFiles) {
    ComponentRegistry registry;
    registerAudioComponents(registry);
    const ComponentType* t = registry.find("AudioSource");
    ASSERT_NE(t, nullptr);
    for (const auto& [name, kind] :
         std::vector<std::pair<const char*, FieldKind>>{{"clip", FieldKind::AudioClip},
                                                        {"volume", FieldKind::Float},
                                                        {"pitch", FieldKind::Float},
                                                        {"loop", FieldKind::Bool},
                                                        {"playOnEnable", FieldKind::Bool},
                                                        {"spatial", FieldKind::Bool},
                                                        {"music", FieldKind::Bool}}) {
        // A missing field ends the test here, before the next line would dereference null.
        ASSERT_NE(t->field(name), nullptr) << name;
        EXPECT_EQ(t->field(name)->kind, kind) << name;
    }
}

}  // namespace
}  // namespace sw
