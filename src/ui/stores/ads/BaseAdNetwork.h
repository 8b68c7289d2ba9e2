#pragma once
// Base of the ad networks the ads manager drives: it is asked whether an ad of a placement is
// loaded, to start a load (false: it holds off and nothing was started) and to show one; it
// reports back through the manager's OnAdNetworkReplied, OnAdStarted and OnAdCompleted. The base
// has no ads: every answer is false and every step does nothing.
#include <string>

#include "net/requests/AdPlacementType.h"

class AdsManager;

class BaseAdNetwork {
 public:
  virtual ~BaseAdNetwork() = default;

  const std::string& Name() const { return name_; }
  // "[_" + Name + "_]".
  virtual std::string ToString() const { return "[_" + name_ + "_]"; }
  virtual void Initialize(const std::string& name, AdsManager* adsManager) {
    name_ = name;
    adsManager_ = adsManager;
  }
  virtual void Destroy() {}
  virtual void MUpdate() {}
  virtual bool IsAdAvailable(AdPlacementType /*placementType*/) { return false; }
  virtual bool RequestAd() { return false; }
  virtual void ShowAd(AdPlacementType /*placementType*/) {}
  // Called after the network was asked to show an ad.
  void OnAdServed() {}

 protected:
  AdsManager* adsManager_ = nullptr;

 private:
  std::string name_;
};
