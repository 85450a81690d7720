#pragma once
#include <string>

#include "engine/services/StoreService.hpp"

namespace quarn {

using ProductType = eng::StoreProductType;

// The data records store entries are built from.
class IProduct {
 public:
  virtual ~IProduct() = default;
  virtual std::string ReferenceName() const = 0;
  virtual std::string ProductId() const = 0;
  virtual ProductType GetProductType() const = 0;
};

// One entry of the store catalogue: what the store sells and how its content is granted.
class IAP : public IProduct {
 public:
  virtual int PriceTier() const = 0;
  virtual std::string ItemType() const = 0;
  virtual std::string TitleKey() const { return ReferenceName(); }
  virtual std::string DescriptionKey() const { return ReferenceName() + "Description"; }
  virtual std::string ReviewScreenshotFileName() const = 0;
  // Grants the content of a validated purchase and saves.
  virtual void ProcessPurchase(const eng::StorePurchase& purchase) = 0;
};

}  // namespace quarn
