#pragma once
// Code-built scenes in a real engine with a real Bullet world, and scripts that note the
// contacts they receive and move their objects as the test says.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/contact.h"
#include "engine/physics/physics.h"
#include "support/test_engine.h"

namespace sw::test {

// Each contact as "<this object> touched <other object>", with the frame it came in.
struct ContactNote {
    std::uint64_t frame;
    std::string text;
    Contact contact;
};

class ContactLog : public Behaviour {
  public:
    explicit ContactLog(std::vector<ContactNote>* notes) : notes(notes) {}
    std::vector<ContactNote>* notes;
    void onContact(const Contact& c) override {
        notes->push_back({time().frame(), object().name() + " touched " + c.other->name(), c});
    }
};

// Runs `move` in every frame hook, with the frame number.
class Driver : public Behaviour {
  public:
    explicit Driver(std::function<void(SceneObject&, std::uint64_t)> move)
        : move(std::move(move)) {}
    std::function<void(SceneObject&, std::uint64_t)> move;
    void onFrame() override { move(object(), time().frame()); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    std::vector<ContactNote> notes;  // outlives the engine, whose teardown still runs hooks
    Engine engine;

    Scene& load(std::function<void(Scene&)> build) {
        addScene(engine, "Test", std::move(build));
        EXPECT_TRUE(engine.loadSceneNow("Test"));
        return *engine.scene();
    }
    void frames(int count) { runFrames(engine, count); }

    static SceneObject& box(Scene& s, std::string name, glm::vec3 position, glm::vec3 size,
                            SceneObject* parent = nullptr) {
        SceneObject& o = s.createObject(std::move(name), parent);
        o.setLocalPosition(position);
        o.add<BoxCollider>().size = size;
        return o;
    }
    ContactLog& logContacts(SceneObject& o) { return o.add<ContactLog>(&notes); }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ContactNote& n : notes) out.push_back(n.text);
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace sw::test
