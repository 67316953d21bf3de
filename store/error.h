#pragma once
// Errors raised by the data store. Every message is the text the user sees in
// the error box, so callers pass it through unchanged.
#include <stdexcept>
#include <string>

namespace store {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number where a number is needed:
// "'%s' is not a valid floating point value" (or the integer form).
class ConversionError : public Error {
public:
    using Error::Error;
};

// A filter text the parser does not accept. The old filter stays in force.
class FilterError : public Error {
public:
    using Error::Error;
};

} // namespace store
