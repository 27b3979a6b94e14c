/*
 * Keeps all keys in a hash map in memory, answers reads from it and passes changes on to a writer
 * when there is one. A setter changes the slot and puts it on the dirty list; handOver() copies
 * the listed slots into one batch, and flushReports() carries the writer's reports back into the
 * log, the callback and the status. Without a writer the calls run the same way, but the changes
 * end in memory. What open() found in the file decides which of the two a store is, and that does
 * not change afterwards.
 */
#include "engine/prefs/prefs.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/prefs/internal/pref_writer.h"
#include "engine/prefs/pref_file.h"

namespace sw {
namespace {

// `dirty` is true exactly while the slot is on Impl::dirty. That keeps a key set three times in a
// frame to one entry in the batch, with its last value.
struct Slot {
    PrefValue value;
    bool dirty = false;
};

// Hashes std::string and std::string_view alike, so lookups by view allocate nothing.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

using SlotMap = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

// Only an assert calls this, and asserts vanish under NDEBUG; hence maybe_unused.
[[maybe_unused]] bool isAscii(std::string_view key) {
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Floats compare by bits: rewriting the same NaN is no change, -0.0f over 0.0f is one.
bool sameValue(const PrefValue& stored, std::int32_t value) {
    // A stored value of another type is never the same: setInt(key, 1) over 1.0f is a change and
    // turns the key into an int.
    const auto* current = std::get_if<std::int32_t>(&stored);
    return current && *current == value;
}
bool sameValue(const PrefValue& stored, float value) {
    const auto* current = std::get_if<float>(&stored);
    return current && std::bit_cast<std::uint32_t>(*current) == std::bit_cast<std::uint32_t>(value);
}
bool sameValue(const PrefValue& stored, std::string_view value) {
    const auto* current = std::get_if<std::string>(&stored);
    return current && *current == value;
}

PrefValue toValue(std::int32_t value) {
    return value;
}
PrefValue toValue(float value) {
    return value;
}
PrefValue toValue(std::string_view value) {
    return std::string(value);
}

// getString() returns a reference, so a miss needs a string that outlives the call.
const std::string kEmptyString;

}  // namespace

struct PrefStore::Impl {
    Impl(Log& log, std::function<void(const std::string&)> onNotice)
        : log(log), onNotice(std::move(onNotice)) {}

    template <typename T>
    void set(std::string_view key, T value);
    template <typename T>
    const T* find(std::string_view key) const;
    void handOver();
    void flushReports();
    void notice(std::string text);
    void enter(PrefStoreStatus::State state, std::string text);

    Log& log;
    std::function<void(const std::string&)> onNotice;
    PrefStoreStatus status;
    SlotMap slots;
    // Elements of an unordered_map keep their address through rehashing; keys are never erased.
    std::vector<SlotMap::value_type*> dirty;
    StoreLock lock;                      // let go only after the writer has finished
    // Must stay declared after `lock`: members are destroyed in reverse order, so the writer goes
    // first and the lock after it.
    std::unique_ptr<PrefWriter> writer;  // null: memory only
    std::vector<WriterReport> reports;
};

// Stores the value and queues the slot unless nothing changed. A new key counts as a change even
// when it gets the zero value: setInt on a missing key with 0 is queued, though getInt already
// returned 0.
template <typename T>
void PrefStore::Impl::set(std::string_view key, T value) {
    assert(isAscii(key) && "preference keys are ASCII");
    auto it = slots.find(key);
    if (it == slots.end()) {
        // The new slot starts clean, so the check at the end queues it like any other changed
        // slot.
        it = slots.emplace(std::string(key), Slot{toValue(value)}).first;
    } else if (sameValue(it->second.value, value)) {
        return;
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        // Reuses the old string's buffer when the key already held a string.
        if (auto* text = std::get_if<std::string>(&it->second.value)) {
            text->assign(value);
        } else {
            it->second.value.template emplace<std::string>(value);
        }
    } else {
        it->second.value = value;
    }
    if (!it->second.dirty) {
        it->second.dirty = true;
        dirty.push_back(&*it);
    }
}

// Null both for a missing key and for a value of another type, which is why the getters treat the
// two alike. A lookup never creates a slot.
template <typename T>
const T* PrefStore::Impl::find(std::string_view key) const {
    const auto it = slots.find(key);
    return it == slots.end() ? nullptr : std::get_if<T>(&it->second.value);
}

// Empties the dirty list even without a writer, or it would keep flags set for good. Values are
// copied, not moved, because the map goes on answering reads. A key that went from 5 to 6 and back
// to 5 since the last call is still sent, as 5.
void PrefStore::Impl::handOver() {
    if (dirty.empty()) return;
    PrefBatch batch;
    if (writer) batch.reserve(dirty.size());
    for (SlotMap::value_type* slot : dirty) {
        slot->second.dirty = false;
        if (writer) batch.push_back({slot->first, slot->second.value});
    }
    dirty.clear();
    if (writer) writer->submit(std::move(batch));
}

// The text is moved into the status last, after the log and the callback have used it. During the
// callback status.notice therefore still holds the line before.
void PrefStore::Impl::notice(std::string text) {
    // One line each, whatever SQLite's message held (quick_check lists the pages it found bad).
    std::replace(text.begin(), text.end(), '\n', ' ');
    log.write(text);
    if (onNotice) onNotice(text);
    status.notice = std::move(text);
    ++status.changes;
}

// Sets the state before the notice goes out, so the callback comes after the change it is told
// about.
void PrefStore::Impl::enter(PrefStoreStatus::State state, std::string text) {
    status.state = state;
    notice(std::move(text));
}

// Applies the reports in list order, so the last state wins: failing and then working again in one
// call ends in Saving, with `changes` up by two. A Note goes to the log only and leaves the status
// alone.
void PrefStore::Impl::flushReports() {
    if (!writer) return;
    writer->takeReports(reports);
    for (WriterReport& report : reports) {
        switch (report.kind) {
            case WriterReport::Kind::Note:
                log.write(report.text);
                break;
            case WriterReport::Kind::SavesFailing:
                enter(PrefStoreStatus::State::SavesFailing, std::move(report.text));
                break;
            case WriterReport::Kind::SavesWorkAgain:
                enter(PrefStoreStatus::State::Saving, std::move(report.text));
                break;
            case WriterReport::Kind::ChangesLost:
                notice(std::move(report.text));
                break;
        }
    }
    reports.clear();
}

std::unique_ptr<PrefStore> PrefStore::open(PrefStoreDef def, Log& log) {
    // The callback is taken out of `def` before openPrefFile() gets it; what that call has to say
    // comes back in file.notices and is told below.
    auto impl = std::make_unique<Impl>(log, std::move(def.onNotice));
    if (def.path.empty() || def.path == ":memory:") {
        return std::unique_ptr<PrefStore>(new PrefStore(std::move(impl)));
    }
    OpenedPrefFile file = openPrefFile(def);
    impl->slots.reserve(file.entries.size());
    for (PrefEntry& entry : file.entries) {
        // Loaded slots start clean, so opening a file writes nothing back. Should a key come
        // twice, the later entry wins.
        impl->slots.insert_or_assign(std::move(entry.key), Slot{std::move(entry.value)});
    }
    impl->status.state = file.state;
    impl->status.keptAs = std::move(file.keptAs);
    for (std::string& text : file.notices) impl->notice(std::move(text));
    // Without this move the lock would be let go when `file` is destroyed at the return.
    impl->lock = std::move(file.lock);
    if (file.database)
        impl->writer = std::make_unique<PrefWriter>(std::move(file.database), def.path);
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(impl)));
}

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path, Log& log) {
    PrefStoreDef def;
    def.path = path;
    return open(std::move(def), log);
}

PrefStore::PrefStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The order matters: the last changes are handed over while the writer still runs, and the reports
// are fetched after stop(), so that those about the last batch are told too.
PrefStore::~PrefStore() {
    if (!impl_->writer) return;
    impl_->handOver();
    impl_->writer->stop();
    impl_->flushReports();
}

std::int32_t PrefStore::getInt(std::string_view key) const {
    const auto* value = impl_->find<std::int32_t>(key);
    return value ? *value : 0;
}

float PrefStore::getFloat(std::string_view key) const {
    const auto* value = impl_->find<float>(key);
    return value ? *value : 0.0f;
}

// The reference points into the map: a later set of the same key changes the text behind it, and
// setting another type destroys that string. Copy it to keep it.
const std::string& PrefStore::getString(std::string_view key) const {
    const auto* value = impl_->find<std::string>(key);
    return value ? *value : kEmptyString;
}

void PrefStore::setInt(std::string_view key, std::int32_t value) {
    impl_->set(key, value);
}
void PrefStore::setFloat(std::string_view key, float value) {
    impl_->set(key, value);
}
void PrefStore::setString(std::string_view key, std::string_view value) {
    impl_->set(key, value);
}

void PrefStore::endFrame() {
    impl_->handOver();
    impl_->flushReports();
}

// Hands nothing over itself: changes made since the last endFrame() are not waited for, so call
// endFrame() first.
void PrefStore::drain() {
    if (impl_->writer) impl_->writer->waitUntilDone();
    impl_->flushReports();
}

const PrefStoreStatus& PrefStore::status() const {
    return impl_->status;
}

std::vector<PrefEntry> PrefStore::entries() const {
    // Sorts pointers, so each key and value is copied only once, into the result.
    std::vector<const SlotMap::value_type*> sorted;
    sorted.reserve(impl_->slots.size());
    for (const auto& slot : impl_->slots) sorted.push_back(&slot);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    std::vector<PrefEntry> result;
    result.reserve(sorted.size());
    for (const auto* slot : sorted) result.push_back({slot->first, slot->second.value});
    return result;
}

}  // namespace sw
