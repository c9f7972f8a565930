#pragma once

#include "services/BaseData.h"
#include "services/CommonData.h"

// The template documents a new server starts from (the shipped fallback copies hold the same).
class DefaultServerDocuments {
 public:
  static CommonData Common();
  static BaseData Base();
};
