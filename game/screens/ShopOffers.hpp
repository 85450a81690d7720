#pragma once
#include <string>

#include "engine/platform/DateTime.hpp"
#include "engine/platform/TimeSpan.hpp"

namespace eng {
class Random;
}

namespace quarn {

class FirebaseInit;
class HardCurrencyPackIAP;
class IAPs;
class SaveGame;
class StarterPackIAP;

// What the top of the shop offers: the starter pack in its window (the next, cheaper one follows when a
// window ends and the remote values give it a duration), or once that is over, a timed pair of discounted
// premium packs. Reads and advances the offer timers kept in the save; draws nothing.
class ShopOffers {
 public:
  enum class Shown { Nothing, StarterPack, Offers };
  struct Display {
    Shown What = Shown::Nothing;
    StarterPackIAP* StarterPack = nullptr;
    HardCurrencyPackIAP* Offer1 = nullptr;
    HardCurrencyPackIAP* Offer2 = nullptr;
    eng::DateTime EndsAt;  // when the countdown on display runs out
  };

  ShopOffers(SaveGame& save, FirebaseInit& remote, IAPs& catalogue, eng::Random& random)
      : save_(save), remote_(remote), catalogue_(catalogue), random_(random) {}

  // Advances the starter pack and the offer pair to now and says what to show; changes nothing while
  // the remote values are not known (ready is false then).
  Display Update(eng::DateTime now, bool& ready);

  bool HasActiveOffer(eng::DateTime now);
  bool StarterPackFinished(eng::DateTime now);
  bool ShowStarterPack(eng::DateTime now);
  eng::TimeSpan OfferDuration();
  eng::TimeSpan TimeBetweenOffers();
  eng::TimeSpan StarterPackDuration(int index);
  // The undiscounted premium pack of the same size as an offer.
  HardCurrencyPackIAP* PlainTwin(const HardCurrencyPackIAP& offer);

 private:
  void AdvanceStarterPack(eng::DateTime now);
  void ChooseOffers(eng::DateTime now);
  HardCurrencyPackIAP* FindPack(const std::string& productId);

  SaveGame& save_;
  FirebaseInit& remote_;
  IAPs& catalogue_;
  eng::Random& random_;
};

}  // namespace quarn
