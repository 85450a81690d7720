/*
 * Works out from the clock, the remote values and the save what the top of the shop has to offer.
 * Update is the way in: it moves the starter pack on if its window has ended, shows it while it is
 * running and not bought, and otherwise turns to the pair of discounted packs. Start times are
 * kept in the save but durations are read from the remote values at each call, so a changed
 * duration also moves the end of a window already running.
 */
#include "game/screens/ShopOffers.hpp"

#include <algorithm>
#include <vector>

#include "game/gui/ExtendList.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/HardCurrencyPackIAP.hpp"
#include "game/services/IAPs.hpp"
#include "game/services/StarterPackIAP.hpp"

namespace quarn {

namespace {
std::string StarterPackKey(int index) {
  return "starter_pack_duration_in_hours_" + std::to_string(index);
}
}  // namespace

eng::TimeSpan ShopOffers::OfferDuration() {
  return eng::TimeSpan::FromHours(remote_.GetLongValue("offer_duration_in_hours"));
}

eng::TimeSpan ShopOffers::TimeBetweenOffers() {
  return eng::TimeSpan::FromHours(remote_.GetLongValue("time_between_offers_in_hours"));
}

// A pack without a remote key lasts zero hours, which makes its window end as soon as it starts.
eng::TimeSpan ShopOffers::StarterPackDuration(int index) {
  const std::string key = StarterPackKey(index);
  return eng::TimeSpan::FromHours(remote_.HasKey(key) ? remote_.GetLongValue(key) : 0);
}

// Both bounds are exclusive, and a clock that stands before the stored start counts as no active
// offer.
bool ShopOffers::HasActiveOffer(eng::DateTime now) {
  const eng::DateTime last = save_.LastOffer();
  return last < now && now < last + OfferDuration();
}

bool ShopOffers::StarterPackFinished(eng::DateTime now) {
  return now > save_.StarterPackStartedAt() + StarterPackDuration(save_.StarterPackIndex());
}

bool ShopOffers::ShowStarterPack(eng::DateTime now) {
  return !save_.StarterPackBought() && !StarterPackFinished(now);
}

// The next pack needs a positive remote duration and a place in the catalogue; without them the
// index stays on the finished pack. The new window starts at now, not at the old one's end, so
// time spent away is not taken from it and one call moves at most one step.
void ShopOffers::AdvanceStarterPack(eng::DateTime now) {
  const int next = save_.StarterPackIndex() + 1;
  const std::string key = StarterPackKey(next);
  const bool nextExists =
      remote_.HasKey(key) && remote_.GetLongValue(key) > 0 && next < int(catalogue_.StarterPackList().size());
  if (!nextExists || !StarterPackFinished(now)) return;
  save_.SetStarterPackIndex(next);
  save_.SetStarterPackStartedAt(now);
  save_.Save(false);
}

// Null for an unknown id and also for a product of another kind, since the cast fails on it.
HardCurrencyPackIAP* ShopOffers::FindPack(const std::string& productId) {
  return dynamic_cast<HardCurrencyPackIAP*>(catalogue_.Find(productId));
}

HardCurrencyPackIAP* ShopOffers::PlainTwin(const HardCurrencyPackIAP& offer) {
  for (const auto& iap : catalogue_.List())
    if (auto* pack = dynamic_cast<HardCurrencyPackIAP*>(iap.get());
        pack && pack->Size == offer.Size && pack->ProductId() != offer.ProductId())
      return pack;
  return nullptr;
}

void ShopOffers::ChooseOffers(eng::DateTime now) {
  const std::string previous1 = save_.CurrentOffer1ProductId(), previous2 = save_.CurrentOffer2ProductId();
  std::vector<HardCurrencyPackIAP*> candidates;
  // The last pair is left out so that a new one differs in both packs: with exactly four
  // discounted packs the two pairs alternate.
  for (const auto& iap : catalogue_.List())
    if (auto* pack = dynamic_cast<HardCurrencyPackIAP*>(iap.get());
        pack && pack->Discount > 0 && pack->ProductId() != previous1 && pack->ProductId() != previous2)
      candidates.push_back(pack);
  if (candidates.size() < 2) return;  // no pair to offer
  ExtendList::Shuffle(candidates, random_);
  candidates.resize(2);
  // The smaller pack becomes offer 1, whatever order the shuffle gave.
  std::sort(candidates.begin(), candidates.end(), [](auto* a, auto* b) { return a->Size < b->Size; });
  save_.SetCurrentOffer1ProductId(candidates[0]->ProductId());
  save_.SetCurrentOffer2ProductId(candidates[1]->ProductId());
  save_.SetLastOffer(now);
  // The pause counts from the end of this offer: 24 hours of offer and 48 between offers put the
  // next one 72 hours from now.
  save_.SetNextOffer(now + OfferDuration() + TimeBetweenOffers());
  save_.Save(false);
}

ShopOffers::Display ShopOffers::Update(eng::DateTime now, bool& ready) {
  Display d;
  ready = remote_.ReadyToUse();
  if (!ready) return d;
  // Runs before the test below, so a following pack can be shown in the same call that ends the
  // one before it.
  AdvanceStarterPack(now);
  if (ShowStarterPack(now)) {
    const auto& packs = catalogue_.StarterPackList();
    const int index = save_.StarterPackIndex();
    if (index >= 0 && index < int(packs.size())) {
      d.What = Shown::StarterPack;
      d.StarterPack = packs[size_t(index)];
      d.EndsAt = save_.StarterPackStartedAt() + StarterPackDuration(index);
    }
    // Returns even when the index lies outside the catalogue, so no offer pair is drawn while a
    // starter window is open.
    return d;
  }
  if (!remote_.GetBoolValue("show_offers")) return d;
  if (!HasActiveOffer(now) && now > save_.NextOffer()) ChooseOffers(now);
  if (!HasActiveOffer(now)) return d;
  d.Offer1 = FindPack(save_.CurrentOffer1ProductId());
  d.Offer2 = FindPack(save_.CurrentOffer2ProductId());
  // Both packs must still be in the catalogue, because the shop's top section dereferences both.
  if (d.Offer1 && d.Offer2) {
    d.What = Shown::Offers;
    d.EndsAt = save_.LastOffer() + OfferDuration();
  }
  return d;
}

}  // namespace quarn
