/*
 * Holds one share text per channel and names each field for generic code that walks records.
 */
#pragma once

#include <string>

// The links shared per social channel.
struct Share {
  static constexpr bool kIsRecord = true;

  std::string FacebookShare;
  std::string WhatsAppShare;
  std::string TwitterShare;

  // Self is deduced, so const and mutable records share one list.
  template <class Self, class Visit>
  static void Fields(Self& s, Visit&& v) {
    v("FacebookShare", s.FacebookShare);
    v("WhatsAppShare", s.WhatsAppShare);
    v("TwitterShare", s.TwitterShare);
  }
};
