#pragma once
// The walk of the rows of one key in a detail data set of the export: the set is ordered by the key
// columns (its query's order), the walk positions on the first row of the key and reads while the key
// holds.

#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

// Calls prFaz(row) for each row of prDao whose ";"-separated columns prCampos equal prValores (as
// texts); nothing when prDao is null, empty or has no such row.
template <class TFaz>
void PercorreChave(TDAOFactory* prDao, const std::string& prCampos, const std::vector<Variant>& prValores, TFaz prFaz) {
  if (!prDao || prDao->IsEmpty()) return;
  if (!prDao->SearchKey(prCampos, prValores)) return;
  std::vector<std::string> wCampos;
  for (size_t a = 0;;) {
    const size_t b = prCampos.find(';', a);
    wCampos.push_back(prCampos.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  for (; !prDao->Eof(); prDao->Next()) {
    for (size_t i = 0; i < wCampos.size(); ++i)
      if (prDao->FN(wCampos[i]).AsString() != prValores[i].AsString()) return;
    prFaz(*prDao);
  }
}

}  // namespace escrita
