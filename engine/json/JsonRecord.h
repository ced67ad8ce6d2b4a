#pragma once
// Reading and writing records declared with engine/json/JsonField.h, with the conversion rules of
// the system's JSON reader and writer. Heavy (pulls in nlohmann/json): include from .cpp files.
//
// Reading rules (one table for every member type):
//   - members missing from the JSON keep their values; keys the record lacks are ignored;
//   - a key matches exactly first, else ignoring ASCII letter case (the first such key wins);
//   - integers: a JSON integer in range; a number with a fraction or out of range is an error;
//     an integral float (2.0, 1e3) is accepted; a numeric text ("12", " -3 ") is accepted as the
//     system's reader converts it; other texts, booleans, arrays and objects are errors;
//   - booleans: true/false, a number (non-zero is true), the texts "true"/"false" in any case;
//   - floats and doubles: any number, a numeric text, "NaN", "Infinity", "-Infinity";
//   - texts: a string; a number or boolean gives its JSON text; arrays and objects are errors;
//   - enums are read and written as their integer value;
//   - null: an int, bool or float keeps its value (the null-tolerant members of the wire
//     records); a text, list, map or nested record becomes empty; an optional becomes none;
//   - a member of type nlohmann::ordered_json keeps any JSON unchanged.
// Each error is logged as "Error parsing object: <path>: <reason>" with the JSON path of the
// value (e.g. "data.items[2].count"), and reading goes on with the other members; the overall
// result is then false. Malformed text logs an error and leaves the output untouched.
//
// Writing: fields in declaration order; none as null (or omitted without writeNulls; values in
// arrays and maps are always written); floats as the shortest text that reads back as the same
// float; NaN and infinities as the texts "NaN", "Infinity", "-Infinity"; invalid UTF-8 in texts
// replaced by U+FFFD instead of failing.
//
// Extension: specialise engine::json::Converter<T> with
//     static void Read(const Json&, T&, const PathStep*, ReadContext&);
//     static Json Write(const T&, const WriteOptions&);
// for a member type that needs its own text form (dates, GUIDs).

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/JsonField.h"
#include "engine/json/JsonText.h"
#include "engine/json/OrderedMap.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

// One step of the JSON path being read; a linked chain from the value up to the root, turned into
// text only when an error needs it.
struct PathStep {
    const PathStep* parent = nullptr;
    std::string_view key;  // member or map key, when not an index
    size_t index = 0;
    bool isIndex = false;
};

std::string PathText(const PathStep* step);

class ReadContext {
public:
    explicit ReadContext(const ReadOptions& options) : _options(options) {}
    void Fail(const PathStep* at, std::string reason);
    bool Failed() const { return _failed; }

private:
    const ReadOptions& _options;
    bool _failed = false;
};

template <class T>
struct Converter;  // specialise for custom member types

namespace detail {

template <class T>
concept HasConverter = requires(const T& v, T& out, const Json& j, const PathStep* p, ReadContext& c,
                                const WriteOptions& o) {
    Converter<T>::Read(j, out, p, c);
    { Converter<T>::Write(v, o) } -> std::convertible_to<Json>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Maps written as JSON objects: text keys only.
template <class T>
struct IsTextMap : std::false_type {};
template <class V, class H, class E>
struct IsTextMap<OrderedMap<std::string, V, H, E>> : std::true_type {};
template <class V, class C, class A>
struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsTextMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// Non-template halves, in JsonRecord.cpp.
enum class Scalar { Value, Null, Error };
Scalar ReadInteger(const Json& j, std::int64_t min, std::uint64_t max, std::string_view typeName,
                   std::int64_t& signedOut, std::uint64_t& unsignedOut, std::string& reason);
Scalar ReadBool(const Json& j, bool& out, std::string& reason);
Scalar ReadDouble(const Json& j, double& out, std::string& reason);
Scalar ReadString(const Json& j, std::string& out, std::string& reason);
Json WriteFloat(float v);
Json WriteDouble(double v);
// The member's value: exact key first, then ignoring ASCII case; actualKey gets the JSON's key.
const Json* FindMember(const Json::object_t& object, std::string_view key, std::string_view& actualKey);
std::string_view KindName(const Json& j);

template <class T>
constexpr std::string_view IntegerTypeName() {
    if constexpr (std::is_signed_v<T>) {
        if constexpr (sizeof(T) == 1)
            return "SByte";
        else if constexpr (sizeof(T) == 2)
            return "Int16";
        else if constexpr (sizeof(T) == 4)
            return "Int32";
        else
            return "Int64";
    } else {
        if constexpr (sizeof(T) == 1)
            return "Byte";
        else if constexpr (sizeof(T) == 2)
            return "UInt16";
        else if constexpr (sizeof(T) == 4)
            return "UInt32";
        else
            return "UInt64";
    }
}

template <class T>
void ReadValue(const Json& j, T& out, const PathStep* path, ReadContext& ctx);

template <class Map>
void ReadTextMap(const Json& j, Map& out, const PathStep* path, ReadContext& ctx) {
    using V = typename Map::mapped_type;
    if (j.is_null()) {
        out = Map{};
        return;
    }
    if (!j.is_object()) {
        ctx.Fail(path, "Expected a JSON object for a dictionary, got " + std::string(KindName(j)) + ".");
        return;
    }
    out = Map{};
    for (const auto& [key, value] : j.template get_ref<const Json::object_t&>()) {
        PathStep step{path, key};
        V v{};
        ReadValue(value, v, &step, ctx);
        out[key] = std::move(v);
    }
}

template <class T, class Def>
void ReadField(const Json::object_t& object, T& out, const Def& field, const PathStep* path,
               ReadContext& ctx) {
    std::string_view actualKey;
    if (const Json* value = FindMember(object, field.key, actualKey)) {
        PathStep step{path, actualKey};
        ReadValue(*value, out.*(field.member), &step, ctx);
    }
}

template <class T>
void ReadRecord(const Json& j, T& out, const PathStep* path, ReadContext& ctx) {
    if (j.is_null()) {
        out = T{};
        return;
    }
    if (!j.is_object()) {
        ctx.Fail(path, "Expected a JSON object, got " + std::string(KindName(j)) + ".");
        return;
    }
    const auto& object = j.template get_ref<const Json::object_t&>();
    std::apply([&](const auto&... field) { (ReadField(object, out, field, path, ctx), ...); },
               T::JsonFields());
}

template <class T>
void ReadValue(const Json& j, T& out, const PathStep* path, ReadContext& ctx) {
    std::string reason;
    if constexpr (HasConverter<T>) {
        Converter<T>::Read(j, out, path, ctx);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        bool v = false;
        Scalar s = ReadBool(j, v, reason);
        if (s == Scalar::Value)
            out = v;
        else if (s == Scalar::Error)
            ctx.Fail(path, std::move(reason));
    } else if constexpr (std::is_enum_v<T>) {
        auto v = static_cast<std::underlying_type_t<T>>(out);
        ReadValue(j, v, path, ctx);
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t s = 0;
        std::uint64_t u = 0;
        Scalar r = ReadInteger(j, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                               static_cast<std::uint64_t>(std::numeric_limits<T>::max()),
                               IntegerTypeName<T>(), s, u, reason);
        if (r == Scalar::Value)
            out = std::is_signed_v<T> ? static_cast<T>(s) : static_cast<T>(u);
        else if (r == Scalar::Error)
            ctx.Fail(path, std::move(reason));
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        Scalar s = ReadDouble(j, v, reason);
        if (s == Scalar::Value) {
            if constexpr (std::is_same_v<T, float>) {
                // Out-of-range doubles become infinities, as a single-precision cast does.
                constexpr double kMax = std::numeric_limits<float>::max();
                out = v > kMax    ? std::numeric_limits<float>::infinity()
                      : v < -kMax ? -std::numeric_limits<float>::infinity()
                                  : static_cast<float>(v);
            } else {
                out = static_cast<T>(v);
            }
        } else if (s == Scalar::Error) {
            ctx.Fail(path, std::move(reason));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string v;
        Scalar s = ReadString(j, v, reason);
        if (s == Scalar::Value)
            out = std::move(v);
        else if (s == Scalar::Null)
            out.clear();
        else
            ctx.Fail(path, std::move(reason));
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type v{};
            ReadValue(j, v, path, ctx);
            out = std::move(v);
        }
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            out.clear();
        } else if (!j.is_array()) {
            ctx.Fail(path, "Expected a JSON array, got " + std::string(KindName(j)) + ".");
        } else {
            out.clear();
            out.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                PathStep step{path, {}, i, true};
                typename T::value_type v{};
                ReadValue(j[i], v, &step, ctx);
                out.push_back(std::move(v));
            }
        }
    } else if constexpr (IsTextMap<T>::value) {
        ReadTextMap(j, out, path, ctx);
    } else if constexpr (Record<T>) {
        ReadRecord(j, out, path, ctx);
    } else {
        static_assert(kUnsupported<T>, "engine::json: member type not supported (add a Converter<T>)");
    }
}

template <class T>
Json WriteValue(const T& v, const WriteOptions& o);

template <class T, class Def>
void WriteField(Json::object_t& entries, const T& record, const Def& field, const WriteOptions& o) {
    Json value = WriteValue(record.*(field.member), o);
    // The key is made in place: moving a temporary key string in makes GCC 12 warn falsely
    // (-Warray-bounds) wherever this is inlined.
    if (o.writeNulls || !value.is_null())
        entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(field.key),
                             std::forward_as_tuple(std::move(value)));
}

template <class T>
Json WriteValue(const T& v, const WriteOptions& o) {
    if constexpr (HasConverter<T>) {
        return Converter<T>::Write(v, o);
    } else if constexpr (std::is_same_v<T, Json>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return Json(static_cast<std::int64_t>(v));
        else
            return Json(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return WriteDouble(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (IsOptional<T>::value) {
        return v ? WriteValue(*v, o) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(WriteValue(static_cast<const typename T::value_type&>(e), o));
        return a;
    } else if constexpr (IsTextMap<T>::value) {
        // Keys are unique already: append instead of the JSON object's linear find-or-insert.
        Json m = Json::object();
        auto& entries = m.template get_ref<Json::object_t&>();
        for (const auto& [key, value] : v) entries.emplace_back(key, WriteValue(value, o));
        return m;
    } else if constexpr (Record<T>) {
        Json m = Json::object();
        auto& entries = m.template get_ref<Json::object_t&>();
        std::apply([&](const auto&... field) { (WriteField(entries, v, field, o), ...); }, T::JsonFields());
        return m;
    } else {
        static_assert(kUnsupported<T>, "engine::json: member type not supported (add a Converter<T>)");
    }
}

// Parses text for Read: logs and records a malformed text as an error at the root.
std::optional<Json> ParseForRead(std::string_view text, const ReadOptions& options);
std::string DumpText(const Json& j, bool indented);

}  // namespace detail

// Reads a JSON value into out (a record, or any supported member type). False when any error
// occurred; the members read before and after an error are kept. A null at the root is no value
// at all (the system's reader gives none without an error): false, out untouched, nothing logged.
template <class T>
bool FromJson(const Json& j, T& out, const ReadOptions& options = {}) {
    if (j.is_null()) return false;
    ReadContext ctx(options);
    detail::ReadValue(j, out, nullptr, ctx);
    return !ctx.Failed();
}

// Reads JSON text into out. Malformed text leaves out untouched.
template <class T>
bool Read(std::string_view text, T& out, const ReadOptions& options) {
    std::optional<Json> j = detail::ParseForRead(text, options);
    if (!j) return false;
    return FromJson(*j, out, options);
}

template <class T>
Json ToJson(const T& value, const WriteOptions& options = {}) {
    return detail::WriteValue(value, options);
}

template <class T>
std::string Write(const T& value, const WriteOptions& options) {
    return detail::DumpText(detail::WriteValue(value, options), options.indented);
}

}  // namespace engine::json
