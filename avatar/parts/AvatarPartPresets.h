/*
 * Provides two kinds of sub-part: a list of presets with a current index, and a range that blends
 * two presets into a third, working one. Both forward equipping and rig children to the presets
 * they hold, so the presets do the visible work. The list changes by moving its index, the range
 * by storing a phase and having ILerp rewrite the working preset. Neither a new index nor a new
 * phase shows on the avatar until Equip is called.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "avatar/parts/AvatarPart.h"
#include "engine/core/Engine.h"
#include "engine/services/Random.h"

namespace avatar {

// A sub-part that is a list of variants with one current variant (colour tiles).
class IAvatarPartPresets : public virtual IAvatarPart, public virtual backend::IAvatarPartPresets {
public:
    virtual bool ContainsPart(const IAvatarPart* part) const = 0;
    virtual int CurrentPresetIndex() const = 0;
    // The index is stored unchecked; one outside the list leaves no current preset.
    virtual void SetCurrentPresetIndex(int index) = 0;
    // "" for an empty list.
    virtual std::string CurrentPresetId() const = 0;
    // Nothing changes when no preset has the id.
    virtual void SetCurrentPresetId(const std::string& id) = 0;
    virtual int Count() const = 0;
    // None for an empty list or an index outside it.
    IAvatarPart* CurrentPreset() const override = 0;
    virtual void SetCurrentPreset(const IAvatarPart* preset) = 0;
};

// A sub-part that is a range between two presets, with a working preset at a position (sliders).
class IAvatarPartRange : public virtual IAvatarPart, public virtual backend::IAvatarPartRange {
public:
    float NormalizedValue() const override = 0;
    virtual void SetNormalizedValue(float value) = 0;
    virtual IAvatarPartPreset* MinPreset() const = 0;
    virtual IAvatarPartPreset* MaxPreset() const = 0;
    virtual IAvatarPartPreset* ValuePreset() const = 0;
};

// Makes the receiver the interpolation between two presets and returns it.
template <class T>
class ILerp {
public:
    virtual ~ILerp() = default;
    // AvatarPartRange passes percent as a fraction from 0 to 1. The receiver is overwritten.
    virtual T& Lerp(const T& from, const T& to, float percent) = 0;
};

template <class T>
class AvatarPartPresets : public AvatarPart, public virtual IAvatarPartPresets {
public:
    using Presets = std::vector<std::shared_ptr<T>>;

    int Count() const override { return static_cast<int>(_presets.size()); }
    // Does no bounds check: index must lie in 0 to Count() - 1. The entry itself may be null.
    T* operator[](int index) const { return _presets[static_cast<size_t>(index)].get(); }
    const Presets& PresetList() const { return _presets; }
    // Keeps the current index, which may fall outside a shorter new list.
    void SetPresets(Presets presets) { _presets = std::move(presets); }
    typename Presets::const_iterator begin() const { return _presets.begin(); }
    typename Presets::const_iterator end() const { return _presets.end(); }

    int CurrentPresetIndex() const override { return _currentPresetIndex; }
    void SetCurrentPresetIndex(int index) override { _currentPresetIndex = index; }
    T* Current() const {
        // The index can come unchecked from the record or the setter, so it is tested on each
        // read: index 3 in a list of 3 gives null.
        if (_currentPresetIndex < 0 || _currentPresetIndex >= Count()) return nullptr;
        return _presets[static_cast<size_t>(_currentPresetIndex)].get();
    }
    IAvatarPart* CurrentPreset() const override { return Current(); }
    void SetCurrentPreset(const IAvatarPart* preset) override {
        // Matches by id, not by object, so a preset from elsewhere selects this list's entry with
        // the same id. Null leaves the choice as it is.
        if (preset) SetCurrentPresetId(preset->Id());
    }
    std::string CurrentPresetId() const override {
        T* current = Current();
        return current ? current->Id() : std::string();
    }
    void SetCurrentPresetId(const std::string& id) override {
        for (size_t i = 0; i < _presets.size(); ++i)
            if (_presets[i] && _presets[i]->Id() == id) {
                _currentPresetIndex = static_cast<int>(i);
                return;
            }
    }
    bool Contains(const T* preset) const {
        // Compares addresses, so an equal preset held in another object does not count.
        return std::any_of(_presets.begin(), _presets.end(), [preset](const auto& p) { return p.get() == preset; });
    }
    bool ContainsPart(const IAvatarPart* part) const override {
        const T* typed = dynamic_cast<const T*>(part);
        // The null check matters: a part of another type casts to null, which Contains would find
        // in a list with a null entry.
        return typed && Contains(typed);
    }

    bool HasAssetBundleAssets() const override {
        return std::any_of(_presets.begin(), _presets.end(), [](const auto& p) { return p && p->HasAssetBundleAssets(); });
    }
    bool IsAssetBundlesLoaded() const override {
        // Null entries count as loaded, and an empty list is loaded as well. One preset still
        // waiting makes the whole list not loaded, just as one failure marks it failed.
        return std::all_of(_presets.begin(), _presets.end(), [](const auto& p) { return !p || p->IsAssetBundlesLoaded(); });
    }
    bool IsAssetBundlesFailed() const override {
        return std::any_of(_presets.begin(), _presets.end(), [](const auto& p) { return p && p->IsAssetBundlesFailed(); });
    }
    void Equip() override {
        if (T* current = Current()) current->Equip();
    }
    void Equip(engine::Transform* root) override {
        if (T* current = Current()) current->Equip(root);
    }
    // An empty list does nothing.
    void Randomize() override {
        if (_presets.empty()) return;
        const int n = engine::Engine::Current().GetRandom().Range(0, Count());
        // The draw picks a preset, and the loop then takes the first position holding it. In a
        // list A, B, A a draw of 2 therefore sets index 0.
        const T* drawn = _presets[static_cast<size_t>(n)].get();
        for (size_t i = 0; i < _presets.size(); ++i)
            if (_presets[i].get() == drawn) {
                _currentPresetIndex = static_cast<int>(i);
                return;
            }
    }

    static constexpr auto JsonFields() {
        return engine::json::Fields<AvatarPart>(engine::json::Field("presets", &AvatarPartPresets::_presets),
                                                engine::json::Field("currentPresetIndex",
                                                                    &AvatarPartPresets::_currentPresetIndex));
    }

    void SetParts(const std::vector<engine::Transform*>& parts) override {
        // Each preset is bound, not just the current one, so changing the index needs no new
        // SetRoot. When called from SetRoot, the children are those of the list's own physical
        // slots, not of each preset's.
        for (const auto& p : _presets)
            if (p) p->SetParts(parts);
    }

    Presets _presets;
    int _currentPresetIndex = 0;
};

template <class T>
class AvatarPartRange : public AvatarPart, public virtual IAvatarPartRange {
public:
    T* Min() const { return _min.get(); }
    T* Max() const { return _max.get(); }
    T* Value() const { return _value.get(); }
    IAvatarPartPreset* MinPreset() const override { return _min.get(); }
    IAvatarPartPreset* MaxPreset() const override { return _max.get(); }
    IAvatarPartPreset* ValuePreset() const override { return _value.get(); }
    // Does not blend; the working preset keeps its content until SetNormalizedValue, SetParts or
    // Equip with a root runs. It must be a separate object from both ends, since blending writes
    // into it.
    void SetRange(std::shared_ptr<T> min, std::shared_ptr<T> max, std::shared_ptr<T> value) {
        _min = std::move(min);
        _max = std::move(max);
        _value = std::move(value);
    }

    float NormalizedValue() const override { return _phase; }
    // Clamped to 0..1, stored, and the working preset becomes the interpolation there (not
    // equipped).
    void SetNormalizedValue(float t) override {
        // An input of 1.4 is stored as 1. The phase is kept even if a preset is missing and no
        // blend takes place.
        _phase = std::clamp(t, 0.0f, 1.0f);
        if (_value && _min && _max) _value->Lerp(*_min, *_max, _phase);
    }

    void Equip() override {
        // Equips the working preset as it stands, without blending first.
        if (_value) _value->Equip();
    }
    void Equip(engine::Transform* root) override {
        // Blends again first, because a phase read from the record goes straight into the field,
        // neither clamped nor applied.
        SetNormalizedValue(_phase);
        if (_value) _value->Equip(root);
    }
    void Randomize() override { SetNormalizedValue(engine::Engine::Current().GetRandom().Range(0.0f, 1.0f)); }

    static constexpr auto JsonFields() {
        return engine::json::Fields<AvatarPart>(engine::json::Field("min", &AvatarPartRange::_min),
                                                engine::json::Field("max", &AvatarPartRange::_max),
                                                engine::json::Field("value", &AvatarPartRange::_value),
                                                engine::json::Field("phase", &AvatarPartRange::_phase));
    }

    void SetParts(const std::vector<engine::Transform*>& parts) override {
        // The ends receive the rig children too, not just the working preset.
        for (T* p : {_min.get(), _max.get(), _value.get()})
            if (p) p->SetParts(parts);
        // Brings the working preset in line with the stored phase once the three are bound.
        SetNormalizedValue(_phase);
    }

protected:
    std::shared_ptr<T> _min;
    std::shared_ptr<T> _max;
    std::shared_ptr<T> _value;
    // 0 stands for the min preset and 1 for the max.
    float _phase = 0;
};

}  // namespace avatar
