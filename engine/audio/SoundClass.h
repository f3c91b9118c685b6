#pragma once
// What a clip is for, which sets how loud it is made and how the mix treats it: each class is
// normalised to its own loudness, music steps down while a jingle plays, and the effects bus
// (weapons and chickens) is held under full scale however many sounds overlap.
#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class SoundClass { Music, Weapon, Chicken, Interface, Jingle };

inline constexpr std::array<SoundClass, 5> kSoundClasses = {SoundClass::Music, SoundClass::Weapon, SoundClass::Chicken,
                                                            SoundClass::Interface, SoundClass::Jingle};

/// "music", "weapon", "chicken", "interface", "jingle": the names the sound file uses.
constexpr std::string_view SoundClassName(SoundClass c) {
    switch (c) {
        case SoundClass::Music: return "music";
        case SoundClass::Weapon: return "weapon";
        case SoundClass::Chicken: return "chicken";
        case SoundClass::Interface: return "interface";
        case SoundClass::Jingle: return "jingle";
    }
    return "interface";
}

constexpr std::optional<SoundClass> SoundClassFromName(std::string_view name) {
    for (SoundClass c : kSoundClasses)
        if (SoundClassName(c) == name) return c;
    return std::nullopt;
}

constexpr std::size_t SoundClassIndex(SoundClass c) { return static_cast<std::size_t>(c); }

/// Weapons and chickens share the effects bus, the one that overlapping shots could drive past full scale.
constexpr bool OnEffectsBus(SoundClass c) { return c == SoundClass::Weapon || c == SoundClass::Chicken; }

}  // namespace engine
