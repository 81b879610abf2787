#pragma once
// Exceptions of the run-time layer. Messages are Portuguese, UTF-8.

#include <stdexcept>
#include <string>
#include <string_view>

namespace escrita {

// Root of objects kept by reference in lists (item objects of string lists and controls).
// Any class can be stored once it derives from it; owning lists delete through the virtual destructor.
class TObject {
public:
  virtual ~TObject() = default;
};

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& prMessage) : std::runtime_error(prMessage) {}
  std::string Message() const { return what(); }
};

// The informative exception of unattended runs: raised instead of showing a dialog.
class EInformativo : public Exception {
public:
  using Exception::Exception;
};

// A file that cannot be created (folder missing or not writable, file in use).
class EFCreateError : public Exception {
public:
  using Exception::Exception;
};

// A text that cannot be converted to the type asked for.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// An arithmetic result outside the range of its type.
class EOverflow : public Exception {
public:
  using Exception::Exception;
};

// Division by zero of a fixed-point or integer value.
class EZeroDivide : public Exception {
public:
  using Exception::Exception;
};

// An error reported by the database or by a remote method.
class EDatabaseError : public Exception {
public:
  using Exception::Exception;
};

// Compares ASCII letters without regard to case (as the class-name and field-name lookups do).
bool SameText(std::string_view a, std::string_view b);

}  // namespace escrita
