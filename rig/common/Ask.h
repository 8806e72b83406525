#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"

#include <tuple>
#include <type_traits>

namespace rig {
namespace detail {

/// Holds an argument in its COM form for the length of a call.
template <class Parameter>
struct In {
    Parameter value;
    Parameter Get() const { return value; }
};

template <>
struct In<BSTR> : com::Bstr {
    explicit In(std::wstring_view text) : Bstr(text) {}
};

template <>
struct In<VARIANT> : com::Variant {
    explicit In(const auto& value) : Variant(value) {}
};

template <>
struct In<VARIANT_BOOL> {
    bool value;
    VARIANT_BOOL Get() const { return com::ToVariantBool(value); }
};

template <class Result>
auto Fetch(const auto& call)
{
    if constexpr (std::is_same_v<Result, BSTR>) {
        com::Bstr text;
        call(text.Put());
        return text.Text();
    } else if constexpr (std::is_same_v<Result, VARIANT>) {
        com::Variant value;
        call(value.Put());
        return value;
    } else if constexpr (std::is_pointer_v<Result>) {
        com::Ptr<std::remove_pointer_t<Result>> object;
        call(object.Put());
        return object;
    } else {
        Result value{};
        call(&value);
        if constexpr (std::is_same_v<Result, VARIANT_BOOL>) {
            return value == VARIANT_TRUE;
        } else {
            return value;
        }
    }
}

} // namespace detail

/// Calls a method of any interface of `object` with plain C++ arguments, and throws when it fails. A last parameter
/// that is left out comes back as the result: a bool, a text, a com::Variant, a com::Ptr or a number.
///
///     const bool accepted = rig::Ask(dtm, &IDtmOnlineParameter::UploadRequest, L"up-1", L"FDT");
template <class Object, class Interface, class... Parameters, class... Arguments>
auto Ask(const com::Ptr<Object>& object, HRESULT (STDMETHODCALLTYPE Interface::*method)(Parameters...),
         const Arguments&... arguments)
{
    using List = std::tuple<Parameters...>;
    const auto target = object.template As<Interface>();
    const auto call = [&](auto... result) {
        [&]<std::size_t... Position>(std::index_sequence<Position...>)
        {
            com::Check((target.Get()->*method)(detail::In<std::tuple_element_t<Position, List>>(arguments).Get()...,
                                               result...));
        }
        (std::index_sequence_for<Arguments...>());
    };
    if constexpr (sizeof...(Arguments) == sizeof...(Parameters)) {
        call();
    } else {
        return detail::Fetch<std::remove_pointer_t<std::tuple_element_t<sizeof...(Arguments), List>>>(call);
    }
}

} // namespace rig
