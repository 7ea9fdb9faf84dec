// The layer's exceptions: the error box shows Message() of whatever a handler throws.
#pragma once

#include "String.h"

#include <exception>
#include <utility>

class Exception : public std::exception {
public:
    explicit Exception(String message) : message_(std::move(message)) {}

    [[nodiscard]] const String& Message() const { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    String message_;
};

// Raised by the text-to-number conversions.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raised when a file cannot be written: "Cannot create file "PATH". REASON".
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// Raised when a picture cannot be made or encoded, with the reason.
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

// Raised when a printer cannot take a document: "Cannot print on "PRINTER". REASON".
class EPrinter : public Exception {
public:
    using Exception::Exception;
};
