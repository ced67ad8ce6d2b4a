#pragma once
#include <string_view>
#include <tuple>

// Declaring a wire record's JSON keys, without the JSON library.
//
// A record names each member's key once, in wire order:
//
//     struct PayloadGame : Payload {
//         int displayIndex = 0;
//         bool requiresRegistration = false;
//         static constexpr auto JsonFields() {
//             return engine::json::Fields<Payload>(
//                 engine::json::Field("display_index", &PayloadGame::displayIndex),
//                 engine::json::Field("requires_registration", &PayloadGame::requiresRegistration));
//         }
//     };
//
// Record headers include only this file. The reading and writing templates live in
// "engine/json/JsonRecord.h", which pulls in nlohmann/json: include it from the .cpp files that
// read or write records, never from a header.

namespace engine::json {

template <class Class, class Member>
struct FieldDef {
    std::string_view key;
    Member Class::*member;
};

template <class Class, class Member>
constexpr FieldDef<Class, Member> Field(std::string_view key, Member Class::*member) {
    return {key, member};
}

// A derived record's fields: the base record's fields first, then its own.
template <class Base, class... Defs>
constexpr auto Fields(Defs... defs) {
    return std::tuple_cat(Base::JsonFields(), std::tuple<Defs...>{defs...});
}

// A record is any type that declares its fields this way.
template <class T>
concept Record = requires {
    T::JsonFields();
};

}  // namespace engine::json
