/*
 * Owns the players, the custom controllers and the joysticks, and hands joysticks to players. Each
 * frame Update takes the pads' changes, samples them, mirrors them into raw input as named axes
 * and joystick keys, and then updates the players. Connections are reported to InputFeed first,
 * whose answer helps decide where a pad goes. Most objects sit in an owning list with a parallel
 * list of plain pointers, and the two must change together. The whole set of pads can be set aside
 * and brought back, or saved and restored as a snapshot.
 */
#include "engine/input/InputMapper.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/input/InputConfigReader.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Strongest takes the value farthest from zero among all pads; First takes the first connected pad
// even when it reads 0.
enum class Pick { Strongest, First };

/// The input player whose bindings a player can change.
constexpr int kRebindablePlayer = 0;
/// What an absent or non-integer stored value reads as: never a bindable element.
constexpr int kNotStored = -1;

// A raw named axis and how it is worked out from the joysticks.
struct RawAxis {
    std::string_view name;
    float (*read)(const Joystick&);
    Pick pick;
};

float Axis(const Joystick& j, GamepadAxis a) { return j.GetAxis(static_cast<int>(a)); }
float Button(const Joystick& j, GamepadButton b) { return j.GetButton(static_cast<int>(b)) ? 1.0f : 0.0f; }

// The position in this table is also the index into mirroredAxes_ and into the axis values of a
// PadSnapshot, so reordering it changes what a saved snapshot means. Paired inputs cancel out: a
// right trigger of 0.75 and a left one of 0.25 give 0.5 on "3rd axis".
const std::array<RawAxis, 9> kRawAxes{{
    {"x axis", [](const Joystick& j) { return Axis(j, GamepadAxis::LeftX); }, Pick::Strongest},
    {"y axis", [](const Joystick& j) { return Axis(j, GamepadAxis::LeftY); }, Pick::Strongest},
    {"3rd axis",
     [](const Joystick& j) { return Axis(j, GamepadAxis::RightTrigger) - Axis(j, GamepadAxis::LeftTrigger); },
     Pick::Strongest},
    {"4th axis", [](const Joystick& j) { return Axis(j, GamepadAxis::RightX); }, Pick::Strongest},
    {"5th axis", [](const Joystick& j) { return Axis(j, GamepadAxis::RightY); }, Pick::Strongest},
    {"6th axis",
     [](const Joystick& j) { return Button(j, GamepadButton::DPadRight) - Button(j, GamepadButton::DPadLeft); },
     Pick::Strongest},
    {"7th axis",
     [](const Joystick& j) { return Button(j, GamepadButton::DPadUp) - Button(j, GamepadButton::DPadDown); },
     Pick::Strongest},
    {"leftstick1horizontal", [](const Joystick& j) { return Axis(j, GamepadAxis::LeftX); }, Pick::First},
    {"leftstick1vertical", [](const Joystick& j) { return Axis(j, GamepadAxis::LeftY); }, Pick::First},
}};

}  // namespace

InputMapper& InputMapper::Instance() {
    static InputMapper mapper;
    return mapper;
}

InputMapper::InputMapper() : mirroredAxes_(kRawAxes.size(), 0.0f) {}
InputMapper::~InputMapper() = default;

// Reads into a local config and calls Configure only when there is no error, so a broken file
// leaves the present players and bindings in place.
std::string InputMapper::LoadFromFile(const std::string& path) {
    InputConfig config;
    std::string error = InputConfigReader::ReadFile(path, config);
    if (error.empty()) Configure(config);
    return error;
}

std::string InputMapper::LoadFromText(std::string_view json, std::string_view fileLabel) {
    InputConfig config;
    std::string error = InputConfigReader::Read(json, fileLabel, config);
    if (error.empty()) Configure(config);
    return error;
}

// Rebuilds the players and custom controllers from scratch. Connected joysticks stay, but the new
// players start without them and get them back only through the auto-assignment at the end, if the
// config asks for it.
void InputMapper::Configure(const InputConfig& config) {
    auto catalog = std::make_unique<ActionCatalog>();
    catalog->actions = config.actions;
    catalog->buttonThreshold = config.buttonThreshold;
    for (size_t i = 0; i < config.actions.size(); ++i)
        catalog->byName.emplace(config.actions[i].name, static_cast<int>(i));

    // The old players were built on the old catalog, so they go before it is replaced.
    players_.clear();
    playerViews_.clear();
    customs_.clear();
    customViews_.clear();
    catalog_ = std::move(catalog);
    defaults_ = config;
    for (size_t i = 0; i < config.players.size(); ++i) {
        players_.push_back(std::make_unique<Player>(static_cast<int>(i), config.players[i], *catalog_));
        playerViews_.push_back(players_.back().get());
    }
    for (size_t i = 0; i < config.customControllers.size(); ++i) {
        const CustomControllerDef& d = config.customControllers[i];
        customs_.push_back(std::make_unique<CustomController>(static_cast<int>(i), d.tag, d.name, d.axes));
        customViews_.push_back(customs_.back().get());
        // A player index outside the config's players yields null and is skipped.
        for (int p : d.players)
            if (Player* player = GetPlayer(p)) player->AddController(*customs_.back());
    }
    ready_ = true;
    autoAssign_ = false;
    SetAutoAssignJoysticks(config.autoAssignJoysticks);
}

const std::vector<ActionDef>& InputMapper::actions() const {
    // Gives callers a valid reference even before the first Configure.
    static const std::vector<ActionDef> none;
    return catalog_ ? catalog_->actions : none;
}

int InputMapper::ActionIndex(std::string_view name) const { return catalog_ ? catalog_->Find(name) : -1; }

std::vector<Binding> InputMapper::DefaultBindings(int player) const {
    if (player < 0 || player >= static_cast<int>(defaults_.players.size())) return {};
    return defaults_.players[static_cast<std::size_t>(player)].bindings;
}

// Starts from the defaults each time, not from the current bindings, so a slot whose stored key
// was deleted falls back to its default. A stored value that does not decode is warned about and
// skipped, while the other slots still apply.
void InputMapper::ApplyStoredBindings() {
    Player* player = GetPlayer(kRebindablePlayer);
    if (!player) return;
    std::vector<Binding> bindings = DefaultBindings(kRebindablePlayer);
    for (const BindingSlot& slot : BindingOverrides::Slots(defaults_)) {
        const std::string key = BindingOverrides::PrefKey(slot);
        if (!PlayerPrefs::HasKey(key)) continue;
        const int stored = PlayerPrefs::GetInt(key, kNotStored);
        const auto element = BindingOverrides::Decode(slot.source, stored);
        if (!element) {
            Debug::Warning(fmt::format("Controls: the stored binding \"{}\" ({}) is not a {}; \"{}\" keeps its default",
                                       key, stored == kNotStored ? "no number" : std::to_string(stored),
                                       slot.source == BindingSource::Joystick ? "gamepad button" : "key", slot.action));
            continue;
        }
        BindingOverrides::Apply(bindings, ActionIndex(slot.action), slot, *element);
    }
    player->SetBindings(bindings);
}

// Stores the choice first and then rebuilds the bindings from storage, so what is played with and
// what is saved cannot differ. Nothing is written when the slot or the element is refused.
bool InputMapper::SetBinding(const BindingSlot& slot, const BindingElement& element) {
    const int action = ActionIndex(slot.action);
    if (action < 0 || !BindingOverrides::IsRebindable(slot.source, element)) return false;
    const bool axis = actions()[static_cast<std::size_t>(action)].type == ActionType::Axis;
    // An axis action needs one of its sides and any other action needs Whole. An axis with Whole
    // compares true with true and is refused; a button with Whole compares false with true and
    // passes.
    if (axis == (slot.side == BindingSide::Whole)) return false;
    PlayerPrefs::SetInt(BindingOverrides::PrefKey(slot), BindingOverrides::Encode(element));
    ApplyStoredBindings();
    return true;
}

void InputMapper::RestoreDefaultBindings() {
    // Only the keys of slots found in the defaults are deleted; other preferences stay.
    for (const BindingSlot& slot : BindingOverrides::Slots(defaults_))
        PlayerPrefs::DeleteKey(BindingOverrides::PrefKey(slot));
    ApplyStoredBindings();
}

Player* InputMapper::GetPlayer(int index) const {
    return index >= 0 && index < playerCount() ? players_[static_cast<size_t>(index)].get() : nullptr;
}

Player* InputMapper::GetPlayer(std::string_view name) const {
    for (const auto& p : players_)
        if (p->name() == name) return p.get();
    return nullptr;
}

ControllerStatus InputMapper::StatusOf(const Joystick& joystick) {
    return ControllerStatus{joystick.name(), joystick.id(), ControllerType::Joystick};
}

// The report goes out in every case, since it is the first half of the condition. The pad is
// parked in aside_ only when the report was diverted and the game's pads are set aside; otherwise
// it joins the game at once. The reference answered holds until that joystick is removed.
Joystick& InputMapper::ConnectJoystick(JoystickInfo info) {
    const int id = nextJoystickId_++;
    if (InputFeed::PadConnected(id, info) || !aside_.active) {
        AddJoystick(id, std::move(info));
        return *GetJoystick(id);
    }
    aside_.joysticks.push_back(std::make_unique<Joystick>(id, std::move(info)));
    return *aside_.joysticks.back();
}

void InputMapper::DisconnectJoystick(int joystickId) {
    // Parked pads are searched first. The answer of PadDisconnected does not matter for them,
    // because the game's own list does not hold this pad.
    if (aside_.active) {
        const auto it = std::find_if(aside_.joysticks.begin(), aside_.joysticks.end(),
                                     [joystickId](const auto& j) { return j->id() == joystickId; });
        if (it != aside_.joysticks.end()) {
            (void)InputFeed::PadDisconnected(joystickId);
            aside_.joysticks.erase(it);
            return;
        }
    }
    if (!GetJoystick(joystickId)) return;
    if (InputFeed::PadDisconnected(joystickId)) RemoveJoystick(joystickId);
}

// Serves live connections and replayed ones, which bring their own id. An id already connected is
// ignored.
void InputMapper::AddJoystick(int joystickId, JoystickInfo info) {
    if (GetJoystick(joystickId)) return;
    joysticks_.push_back(std::make_unique<Joystick>(joystickId, std::move(info)));
    Joystick& joystick = *joysticks_.back();
    joystickViews_.push_back(&joystick);
    // Keeps the counter above every id added: with the counter at 2, a replayed pad 5 moves it to
    // 6, so the next live pad cannot collide with it.
    nextJoystickId_ = std::max(nextJoystickId_, joystickId + 1);
    if (autoAssign_) AssignToFreePlayer(joystick);
    // Sent last, so a handler already finds the joystick in the list and, where a player was free,
    // assigned.
    controllerConnected.Invoke(StatusOf(joystick));
}

void InputMapper::RemoveJoystick(int joystickId) {
    Joystick* joystick = GetJoystick(joystickId);
    if (!joystick) return;
    // Taken while the joystick still exists, because the second event goes out after it is
    // destroyed.
    const ControllerStatus status = StatusOf(*joystick);
    controllerPreDisconnect.Invoke(status);
    // Players and the view list let go of the pointer before the owning list destroys the
    // joystick.
    for (const auto& p : players_) p->RemoveController(*joystick);
    std::erase(joystickViews_, joystick);
    std::erase_if(joysticks_, [joystick](const auto& j) { return j.get() == joystick; });
    controllerDisconnected.Invoke(status);
}

namespace {
// Keeps ids instead of pointers, so the result stays usable after the joysticks are gone or
// rebuilt.
std::vector<std::vector<int>> PadsOfPlayers(const std::vector<Player*>& players) {
    std::vector<std::vector<int>> ids;
    for (const Player* p : players) {
        ids.emplace_back();
        for (const Joystick* j : p->joysticks()) ids.back().push_back(j->id());
    }
    return ids;
}
}  // namespace

void InputMapper::SetAsideJoysticks() {
    // A second call would overwrite the parked pads with the ones now in the game, so it does
    // nothing.
    if (aside_.active) return;
    aside_.active = true;
    aside_.playerPads = PadsOfPlayers(playerViews_);
    aside_.nextId = nextJoystickId_;
    for (const auto& p : players_)
        for (Joystick* j : joystickViews_) p->RemoveController(*j);
    // Only the owning pointers move; each Joystick stays at its address, so references given out
    // by ConnectJoystick keep working.
    aside_.joysticks = std::move(joysticks_);
    joysticks_.clear();
    joystickViews_.clear();
    mirroredKeys_.reset();
    std::fill(mirroredAxes_.begin(), mirroredAxes_.end(), 0.0f);
}

// Ends the time set aside: the pads now in the game are dropped and the parked ones return to the
// players they had. No connect or disconnect event is sent.
void InputMapper::BringBackJoysticks() {
    if (!aside_.active) return;
    aside_.active = false;
    // Must come before the next assignment to joysticks_, which destroys these pads while players
    // could still point at them.
    for (const auto& p : players_)
        for (Joystick* j : joystickViews_) p->RemoveController(*j);
    joysticks_ = std::move(aside_.joysticks);
    aside_.joysticks.clear();
    joystickViews_.clear();
    for (const auto& j : joysticks_) {
        // Takes the state of a newly built joystick, so a button held when the pads were set aside
        // does not come back pressed.
        j->RestoreState(Joystick(j->id(), j->info()).state());
        joystickViews_.push_back(j.get());
    }
    // The number of players may have changed meanwhile, hence both bounds. A pad unplugged in
    // between is no longer found and is skipped.
    for (size_t p = 0; p < players_.size() && p < aside_.playerPads.size(); ++p)
        for (int id : aside_.playerPads[p])
            if (Joystick* j = GetJoystick(id)) players_[p]->AddController(*j);
    nextJoystickId_ = std::max(nextJoystickId_, aside_.nextId);
    // Pads plugged in while the others were set aside have no player yet.
    if (autoAssign_)
        for (Joystick* j : joystickViews_)
            if (!IsJoystickAssigned(*j)) AssignToFreePlayer(*j);
    mirroredKeys_.reset();
    std::fill(mirroredAxes_.begin(), mirroredAxes_.end(), 0.0f);
}

// Covers the pads in the game only, not parked ones. Everything is stored by id or value, so the
// snapshot does not depend on the living objects.
PadSnapshot InputMapper::SavePads() const {
    PadSnapshot s;
    for (const Joystick* j : joystickViews_) s.pads.push_back({j->id(), j->info(), j->state()});
    s.playerPads = PadsOfPlayers(playerViews_);
    for (int k = 0; k < kKeyCodeCount; ++k)
        if (mirroredKeys_.test(static_cast<size_t>(k))) s.mirroredKeys.push_back(k);
    s.mirroredAxes = mirroredAxes_;
    s.autoAssign = autoAssign_;
    s.nextId = nextJoystickId_;
    return s;
}

// Replaces the game's pads with those of the snapshot, without events. Assignments come from the
// snapshot alone; nothing is auto-assigned here even when that setting is on.
void InputMapper::RestorePads(const PadSnapshot& s) {
    for (const auto& p : players_)
        for (Joystick* j : joystickViews_) p->RemoveController(*j);
    joysticks_.clear();
    joystickViews_.clear();
    for (const PadSnapshot::Pad& pad : s.pads) {
        // With a repeated id the first entry wins, as lookups go by id.
        if (GetJoystick(pad.id)) continue;
        joysticks_.push_back(std::make_unique<Joystick>(pad.id, pad.info));
        joysticks_.back()->RestoreState(pad.state);
        joystickViews_.push_back(joysticks_.back().get());
    }
    for (size_t p = 0; p < players_.size() && p < s.playerPads.size(); ++p)
        for (int id : s.playerPads[p])
            if (Joystick* j = GetJoystick(id)) players_[p]->AddController(*j);
    mirroredKeys_.reset();
    for (int k : s.mirroredKeys)
        if (k >= 0 && k < kKeyCodeCount) mirroredKeys_.set(static_cast<size_t>(k));
    // A snapshot with fewer axes than the table leaves the rest at 0, and surplus ones are
    // ignored.
    for (size_t i = 0; i < mirroredAxes_.size(); ++i)
        mirroredAxes_[i] = i < s.mirroredAxes.size() ? s.mirroredAxes[i] : 0.0f;
    autoAssign_ = s.autoAssign;
    // Never lowers the counter, so ids handed out since the snapshot are not used again.
    nextJoystickId_ = std::max(nextJoystickId_, s.nextId);
}

void InputMapper::TakeDeviceChanges() {
    // Parked pads go on taking their changes, so they can still report while a watcher has the
    // live input.
    for (const auto& j : aside_.joysticks) j->TakeDeviceChanges();
    for (Joystick* j : joystickViews_) j->TakeDeviceChanges();
}

Joystick* InputMapper::GetJoystick(int joystickId) const {
    for (Joystick* j : joystickViews_)
        if (j->id() == joystickId) return j;
    return nullptr;
}

bool InputMapper::IsJoystickAssigned(const Joystick& joystick) const {
    for (const auto& p : players_)
        if (p->HasJoystick(joystick)) return true;
    return false;
}

CustomController* InputMapper::FindCustomController(std::string_view tag) const {
    for (CustomController* c : customViews_)
        if (c->tag() == tag) return c;
    return nullptr;
}

// Switching this off leaves existing assignments alone; switching it on also serves pads that are
// already connected.
void InputMapper::SetAutoAssignJoysticks(bool on) {
    autoAssign_ = on;
    if (!on) return;
    for (Joystick* j : joystickViews_)
        if (!IsJoystickAssigned(*j)) AssignToFreePlayer(*j);
}

// The first player without a joystick gets it. With two players who each have one, a third pad
// stays unassigned.
void InputMapper::AssignToFreePlayer(Joystick& joystick) {
    for (const auto& p : players_) {
        if (p->joystickCount() == 0) {
            p->AddController(joystick);
            return;
        }
    }
}

void InputMapper::MirrorToRawInput() {
    for (size_t i = 0; i < kRawAxes.size(); ++i) {
        float value = 0;
        for (const Joystick* j : joystickViews_) {
            const float v = kRawAxes[i].read(*j);
            if (kRawAxes[i].pick == Pick::First) {
                value = v;
                break;
            }
            // Of -0.8 and 0.5 the first wins with its sign kept. On equal strength the earlier pad
            // stays.
            if (std::fabs(v) > std::fabs(value)) value = v;
        }
        // Only changes are passed on, so a resting pad does not overwrite a value that SetAxis
        // gave the same axis.
        if (value != mirroredAxes_[i]) {
            mirroredAxes_[i] = value;
            InputEvent e;
            e.kind = InputEventKind::Axis;
            e.axis = kRawAxes[i].name;
            e.value.x = value;
            InputFeed::Apply(e);
        }
    }
    std::bitset<kKeyCodeCount> keys;
    for (size_t n = 0; n < joystickViews_.size(); ++n) {
        const Joystick& j = *joystickViews_[n];
        for (int b = 0; b < std::min(j.buttonCount(), kJoystickKeyButtons); ++b) {
            if (!j.GetButton(b)) continue;
            // Each button sets two keys, one in block 0 shared by all pads and one in the pad's
            // own block. Button 3 on the second pad (n = 1) sets button 3 of blocks 0 and 2. A pad
            // past the last block sets just the shared key.
            keys.set(static_cast<size_t>(JoystickButtonKey(0, b)));
            if (n < kJoystickKeyBlocks) keys.set(static_cast<size_t>(JoystickButtonKey(static_cast<int>(n) + 1, b)));
        }
    }
    // What the pads show is worked out from their reports each frame, so it goes straight into
    // the game: a replay works it out again from the same reports.
    for (int k = static_cast<int>(KeyCode::JoystickButton0); k < kKeyCodeCount; ++k) {
        const size_t bit = static_cast<size_t>(k);
        InputEvent e;
        e.code = k;
        e.kind = keys.test(bit) ? InputEventKind::KeyDown : InputEventKind::KeyUp;
        // Comparing with the last frame makes one KeyDown or KeyUp per change. A shared key goes
        // up only when no pad holds that button any more.
        if (keys.test(bit) != mirroredKeys_.test(bit)) InputFeed::Apply(e);
    }
    mirroredKeys_ = keys;
}

// The order matters: changes are taken before sampling, and the mirrored input is in place before
// the handlers of inputSourcesUpdated run. The players come last, so what a handler feeds into a
// controller can count in the same frame.
void InputMapper::Update() {
    TakeDeviceChanges();
    for (Joystick* j : joystickViews_) j->Sample();
    MirrorToRawInput();
    inputSourcesUpdated.Invoke();
    for (const auto& p : players_) p->Update();
}

// The events are cleared first, so no handler hears of the teardown. Players go before the
// controllers and the catalog they were built with. Stored bindings in PlayerPrefs stay, and
// joystick ids start again from 0.
void InputMapper::Reset() {
    controllerConnected.Clear();
    controllerPreDisconnect.Clear();
    controllerDisconnected.Clear();
    inputSourcesUpdated.Clear();
    players_.clear();
    playerViews_.clear();
    customs_.clear();
    customViews_.clear();
    joysticks_.clear();
    joystickViews_.clear();
    aside_ = {};
    catalog_.reset();
    defaults_ = {};
    ready_ = autoAssign_ = false;
    keyboardPresent_ = mousePresent_ = true;
    nextJoystickId_ = 0;
    mirroredKeys_.reset();
    std::fill(mirroredAxes_.begin(), mirroredAxes_.end(), 0.0f);
}

}  // namespace engine
