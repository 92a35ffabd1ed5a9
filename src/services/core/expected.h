#pragma once
// A value, or the message that says why there is none. Readers of outside
// data (server replies, cached copies) return it, so that a failed read can
// never pass for an empty but valid value.
//
//   qv::Expected<Bank> read(const Json& j) {
//     if (...) return qv::Failure{QStringLiteral("\"questions\": expected list")};
//     return Bank{...};
//   }

#include <QString>
#include <stdexcept>
#include <utility>
#include <variant>

namespace qv {

struct Failure {
  QString message;
};

template <typename T>
class Expected {
 public:
  Expected(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Expected(Failure failure) : v_(std::in_place_index<1>, std::move(failure)) {}

  bool hasValue() const { return v_.index() == 0; }
  explicit operator bool() const { return hasValue(); }

  // The value; asking a failure for it is a programming error and throws.
  const T& value() const& { return std::get<0>(checked()); }
  T value() && { return std::get<0>(std::move(checked())); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }
  // The message of a failure; empty for a value.
  QString error() const { return hasValue() ? QString() : std::get<1>(v_).message; }

 private:
  const std::variant<T, Failure>& checked() const {
    if (!hasValue()) throw std::logic_error("Expected: no value: " + std::get<1>(v_).message.toStdString());
    return v_;
  }
  std::variant<T, Failure>& checked() {
    if (!hasValue()) throw std::logic_error("Expected: no value: " + std::get<1>(v_).message.toStdString());
    return v_;
  }
  std::variant<T, Failure> v_;
};

}  // namespace qv
