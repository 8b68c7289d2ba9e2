#pragma once
// A user's clothing fit table, least form: the fit JSON as the log-in reply sent it (an empty
// object for a new table). Its reading comes with the clothing-fit work.
#include <string>

struct UserFitData {
  std::string json = "{}";
};
