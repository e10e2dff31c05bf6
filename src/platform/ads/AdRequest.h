#pragma once
// What an ad load asks the network for: today only keywords that steer which ads it picks.
// Built as the ad libraries do, with a builder, so a phone backend maps it one to one.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zr {

struct AdRequest {
  std::vector<std::string> Keywords;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddKeyword(std::string_view keyword) {
    Request.Keywords.emplace_back(keyword);
    return *this;
  }
  AdRequest Build() { return std::move(Request); }

 private:
  AdRequest Request;
};

}  // namespace zr
