// ArgumentException: a caller passed a value outside what an operation accepts.
//
// Raised for programmer misuse that names the offending parameter (an easing
// curve value outside the list, goods of two kinds added together). what() is
// the fixed message; ParamName() names the parameter, when there is one.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), m_paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};
