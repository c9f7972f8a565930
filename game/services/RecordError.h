#pragma once

#include <stdexcept>

// A document or record whose JSON does not have the shape of its record.
class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
