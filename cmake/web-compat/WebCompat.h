// Included ahead of every source in the browser build, for what this C++ library lacks.
//
// Pages served from a plain static host get
// no threads (they need cross-origin isolation), and this C++ library has no std::jthread: a
// jthread here runs its work at once, on the caller's thread, which every user of it (work
// shared out across cores, then joined) handles as one core doing all the work.
#pragma once
#ifdef __cplusplus
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>

// Reading floating-point numbers with from_chars (integers it has): through strtof/strtod on a
// bounded copy, with from_chars's own rules (no leading space or '+').
namespace coopshot_web {
template <class T, class Parse>
std::from_chars_result FromChars(const char* first, const char* last, T& value, Parse parse) {
    char buf[128];
    const auto n = static_cast<std::size_t>(last - first);
    if (n == 0 || n >= sizeof buf || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, std::errc::invalid_argument};
    std::memcpy(buf, first, n);
    buf[n] = '\0';
    char* end = nullptr;
    errno = 0;
    const T v = parse(buf, &end);
    if (end == buf) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - buf), std::errc::result_out_of_range};
    value = v;
    return {first + (end - buf), std::errc()};
}
}  // namespace coopshot_web

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return coopshot_web::FromChars(first, last, value, [](const char* b, char** e) { return std::strtof(b, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return coopshot_web::FromChars(first, last, value, [](const char* b, char** e) { return std::strtod(b, e); });
}
}  // namespace std

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

namespace std {
class jthread {
public:
    jthread() noexcept = default;
    template <class F, class... Args>
    explicit jthread(F&& f, Args&&... args) : joinable_(true) {
        std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
    }
    jthread(jthread&& other) noexcept : joinable_(std::exchange(other.joinable_, false)) {}
    jthread& operator=(jthread&& other) noexcept {
        joinable_ = std::exchange(other.joinable_, false);
        return *this;
    }
    bool joinable() const noexcept { return joinable_; }
    void join() { joinable_ = false; }
    void detach() { joinable_ = false; }
    static unsigned hardware_concurrency() noexcept { return 1; }

private:
    bool joinable_ = false;
};
}  // namespace std
#endif
