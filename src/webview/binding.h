// Typed adapters for host functions: a C++ function becomes a BoundFunction that takes the call's
// JSON arguments, decodes each into its parameter's type, calls the function and encodes what it
// returns.
//
// Parameter types: std::string, bool, std::vector<std::string>, nlohmann::json; the last
// parameter may be Variadic<T> (any number of trailing arguments of T). JSON null leaves an
// argument at its type's zero value.
// Results: none (void); one value (any type nlohmann::json encodes: text, bool, object ...);
// one error (Result<void> or std::optional<Error>); a value and an error (Result<T>, or
// std::tuple<T, E> whose E must be an error type).
//
// A function wrapped in later() runs off the UI thread: its arguments are decoded on the UI thread
// (a call that does not fit is answered at once), then the host's worker calls it and the answer
// reaches the page through the window's task queue (see webview/host.h).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/result.h"

namespace korvel {

// A trailing parameter that takes any number of arguments of T.
template <class T>
struct Variadic {
    std::vector<T> values;
};

// The outcome of one call: resolve with `value` (null for none), or reject with `error`; or, for a
// function bound with later(), the `work` that gives the outcome, to be run off the UI thread.
struct CallOutcome {
    CallOutcome() = default;
    CallOutcome(nlohmann::json value, std::optional<std::string> error = std::nullopt,
                std::function<CallOutcome()> work = {})
        : value(std::move(value)), error(std::move(error)), work(std::move(work)) {}

    nlohmann::json value;
    std::optional<std::string> error;
    std::function<CallOutcome()> work;
};

// A host function whose call runs off the UI thread.
template <class F>
struct Later {
    F function;
};

// Marks a function to be bound as one that runs off the UI thread. It must not touch the window
// or the page directly; it may queue work for them with Dispatch, which then runs before its
// answer.
template <class F>
Later<std::decay_t<F>> later(F&& function) {
    return {std::forward<F>(function)};
}

using BoundFunction = std::function<CallOutcome(const std::vector<nlohmann::json>& params)>;

// A host function that answers later (a print under way): it gets the call's JSON arguments and
// a settle function, which it calls once, from any thread, with the outcome.
using Settle = std::function<void(CallOutcome)>;
using DeferredFunction =
    std::function<void(const std::vector<nlohmann::json>& params, Settle settle)>;

namespace binding_detail {

// ---- argument decoding ----

std::optional<std::string> decodeArgument(const nlohmann::json& in, std::string& out);
std::optional<std::string> decodeArgument(const nlohmann::json& in, bool& out);
std::optional<std::string> decodeArgument(const nlohmann::json& in, std::vector<std::string>& out);
std::optional<std::string> decodeArgument(const nlohmann::json& in, nlohmann::json& out);

template <class T>
struct IsVariadic : std::false_type {};
template <class T>
struct IsVariadic<Variadic<T>> : std::true_type {};

// ---- result shapes ----

template <class T>
struct IsErrorType : std::false_type {};
template <>
struct IsErrorType<Result<void>> : std::true_type {};
template <>
struct IsErrorType<std::optional<Error>> : std::true_type {};

inline std::optional<std::string> errorText(const Result<void>& r) {
    if (r) return std::nullopt;
    return r.error().message;
}
inline std::optional<std::string> errorText(const std::optional<Error>& e) {
    if (!e) return std::nullopt;
    return e->message;
}

template <class T>
struct IsResultOfValue : std::false_type {};
template <class T>
struct IsResultOfValue<Result<T>> : std::bool_constant<!std::is_void_v<T>> {};

template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

// Number of results a return type stands for.
template <class R>
constexpr std::size_t resultCount() {
    if constexpr (std::is_void_v<R>) {
        return 0;
    } else if constexpr (IsTuple<R>::value) {
        return std::tuple_size_v<R>;
    } else if constexpr (IsResultOfValue<R>::value) {
        return 2;
    } else {
        return 1;
    }
}

template <class R, class F, class Args>
CallOutcome shapeResult(F& function, Args& args) {
    if constexpr (std::is_void_v<R>) {
        std::apply(function, std::move(args));
        return {};
    } else {
        R result = std::apply(function, std::move(args));
        if constexpr (IsErrorType<R>::value) {
            return {nullptr, errorText(result)};
        } else if constexpr (IsResultOfValue<R>::value) {
            if (!result) return {nullptr, result.error().message};
            return {nlohmann::json(std::move(*result)), std::nullopt};
        } else if constexpr (IsTuple<R>::value) {
            static_assert(std::tuple_size_v<R> == 2);
            using Second = std::tuple_element_t<1, R>;
            if constexpr (!IsErrorType<Second>::value) {
                return {nullptr, "second return value must be an error"};
            } else {
                if (auto error = errorText(std::get<1>(result))) return {nullptr, *error};
                return {nlohmann::json(std::move(std::get<0>(result))), std::nullopt};
            }
        } else {
            return {nlohmann::json(std::move(result)), std::nullopt};
        }
    }
}

// ---- signatures ----

template <class R, class... A>
struct Signature {
    static constexpr bool isFunction = true;
    using Return = R;
    using Args = std::tuple<std::decay_t<A>...>;
};

template <class F, class = void>
struct FunctionTraits {
    static constexpr bool isFunction = false;
};
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> : Signature<R, A...> {};
template <class R, class... A>
struct FunctionTraits<std::function<R(A...)>> : Signature<R, A...> {};

template <class M>
struct MemberTraits {
    static constexpr bool isFunction = false;
};
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)> : Signature<R, A...> {};
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...) const> : Signature<R, A...> {};
template <class F>
struct FunctionTraits<F, std::void_t<decltype(&F::operator())>>
    : MemberTraits<decltype(&F::operator())> {};

template <class F>
bool isEmpty(const F& function) {
    if constexpr (std::is_pointer_v<F> || std::is_constructible_v<bool, const F&>) {
        return !static_cast<bool>(function);
    } else {
        return false;
    }
}

// Decodes the call's arguments into `args`, the variadic tail included.
template <class Args, std::size_t... I>
std::optional<std::string> decodeAll(const std::vector<nlohmann::json>& params, Args& args,
                                     std::index_sequence<I...>) {
    std::optional<std::string> error;
    [[maybe_unused]] auto one = [&](auto& slot, std::size_t index) {
        if (error) return;
        using Slot = std::decay_t<decltype(slot)>;
        if constexpr (IsVariadic<Slot>::value) {
            for (std::size_t j = index; j < params.size() && !error; ++j) {
                slot.values.emplace_back();
                error = decodeArgument(params[j], slot.values.back());
            }
        } else {
            error = decodeArgument(params[index], slot);
        }
    };
    (one(std::get<I>(args), I), ...);
    return error;
}

template <class Traits, class F, bool deferred = false>
CallOutcome callTyped(F& function, const std::vector<nlohmann::json>& params) {
    using Args = typename Traits::Args;
    constexpr std::size_t count = std::tuple_size_v<Args>;
    constexpr bool variadic = [] {
        if constexpr (count == 0) {
            return false;
        } else {
            return IsVariadic<std::tuple_element_t<count - 1, Args>>::value;
        }
    }();
    const bool countFits = variadic ? params.size() + 1 >= count : params.size() == count;
    if (!countFits) return {nullptr, "function arguments mismatch"};

    Args args{};
    if (auto error = decodeAll(params, args, std::make_index_sequence<count>{})) {
        return {nullptr, *error};
    }
    if constexpr (deferred) {
        return {nullptr, std::nullopt, [function, args = std::move(args)]() mutable {
                    return shapeResult<typename Traits::Return>(function, args);
                }};
    } else {
        return shapeResult<typename Traits::Return>(function, args);
    }
}

template <class T>
struct LaterTraits {
    static constexpr bool deferred = false;
    using Function = T;
    static T& function(T& f) { return f; }
};
template <class F>
struct LaterTraits<Later<F>> {
    static constexpr bool deferred = true;
    using Function = F;
    static F& function(Later<F>& f) { return f.function; }
};

}  // namespace binding_detail

// Builds the typed adapter of a function, or the error that Bind reports for it.
template <class F>
Result<BoundFunction> makeBoundFunction(F&& function) {
    using Marked = binding_detail::LaterTraits<std::decay_t<F>>;
    using D = typename Marked::Function;
    using Traits = binding_detail::FunctionTraits<D>;
    if constexpr (!Traits::isFunction) {
        return fail(ErrorKind::invalid, "only functions can be bound");
    } else {
        std::decay_t<F> held(std::forward<F>(function));
        D& fn = Marked::function(held);
        if (binding_detail::isEmpty(fn)) {
            return fail(ErrorKind::invalid, "only functions can be bound");
        }
        if constexpr (binding_detail::resultCount<typename Traits::Return>() > 2) {
            return fail(ErrorKind::invalid, "function may only return a value or a value+error");
        } else {
            return BoundFunction(
                [fn = std::move(fn)](const std::vector<nlohmann::json>& params) mutable {
                    return binding_detail::callTyped<Traits, D, Marked::deferred>(fn, params);
                });
        }
    }
}

}  // namespace korvel
